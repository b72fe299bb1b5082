-- The stand-in keeps its own objects (agents, notes, workflows, ...) as JSON
-- documents, one row per object, grouped by collection.
CREATE TABLE IF NOT EXISTS stand_in_documents (
    collection TEXT NOT NULL,
    id TEXT NOT NULL,
    position INTEGER NOT NULL,
    body TEXT NOT NULL,
    PRIMARY KEY (collection, id)
);
