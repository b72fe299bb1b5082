-- Tables the engine owns and shares with the app: projects, tasks and what hangs
-- off a task. Dates are ISO 8601 UTC text with milliseconds, lists are JSON
-- arrays in TEXT, Booleans are 0/1. Safe to run on every start.

CREATE TABLE IF NOT EXISTS projects (
    id          TEXT PRIMARY KEY NOT NULL,
    name        TEXT NOT NULL,
    description TEXT NOT NULL DEFAULT '',
    folder_path TEXT NOT NULL DEFAULT '',
    git_enabled INTEGER NOT NULL DEFAULT 0,
    source      TEXT NOT NULL DEFAULT 'local',
    remote_url  TEXT,
    created_at  TEXT NOT NULL,
    updated_at  TEXT NOT NULL,
    color_hex   TEXT NOT NULL DEFAULT '7C6FF7',
    status      TEXT NOT NULL DEFAULT 'active'
);

CREATE TABLE IF NOT EXISTS tollan_tasks (
    id            TEXT PRIMARY KEY NOT NULL,
    project_id    TEXT REFERENCES projects(id) ON DELETE SET NULL,
    title         TEXT NOT NULL,
    body          TEXT NOT NULL DEFAULT '',
    column_id     TEXT NOT NULL,
    priority      INTEGER NOT NULL DEFAULT 1,
    labels        TEXT NOT NULL DEFAULT '[]',
    assignee      TEXT,
    source        TEXT NOT NULL DEFAULT 'local',
    remote_number INTEGER,
    remote_repo   TEXT,
    url           TEXT,
    created_at    TEXT NOT NULL,
    updated_at    TEXT NOT NULL,
    tags          TEXT NOT NULL DEFAULT '[]',
    due_date      TEXT,
    assigned_to   TEXT,
    created_by    TEXT,
    effort        TEXT,
    ai_context    TEXT,
    review_status TEXT
);
CREATE INDEX IF NOT EXISTS idx_tollan_tasks_project ON tollan_tasks(project_id);
CREATE INDEX IF NOT EXISTS idx_tollan_tasks_created ON tollan_tasks(created_at);

CREATE TABLE IF NOT EXISTS checklist_items (
    id         TEXT PRIMARY KEY NOT NULL,
    task_id    TEXT NOT NULL,
    text       TEXT NOT NULL,
    is_done    INTEGER NOT NULL DEFAULT 0,
    sort_order INTEGER NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS idx_checklist_items_task ON checklist_items(task_id);

CREATE TABLE IF NOT EXISTS task_comments (
    id          TEXT PRIMARY KEY NOT NULL,
    task_id     TEXT NOT NULL,
    author      TEXT NOT NULL DEFAULT 'human',
    author_name TEXT,
    body        TEXT NOT NULL,
    created_at  TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS idx_task_comments_task ON task_comments(task_id);

CREATE TABLE IF NOT EXISTS custom_fields (
    id            TEXT PRIMARY KEY NOT NULL,
    name          TEXT NOT NULL,
    field_type    TEXT NOT NULL DEFAULT 'text',
    options       TEXT NOT NULL DEFAULT '[]',
    display_order INTEGER NOT NULL DEFAULT 0,
    show_on_card  INTEGER NOT NULL DEFAULT 0,
    is_required   INTEGER NOT NULL DEFAULT 0,
    default_value TEXT,
    created_at    TEXT NOT NULL
);

CREATE TABLE IF NOT EXISTS custom_field_values (
    id       TEXT PRIMARY KEY NOT NULL,
    task_id  TEXT NOT NULL,
    field_id TEXT NOT NULL REFERENCES custom_fields(id) ON DELETE CASCADE,
    value    TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS idx_custom_field_values_task ON custom_field_values(task_id);
