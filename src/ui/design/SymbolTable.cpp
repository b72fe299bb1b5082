#include "ui/design/SymbolTable.h"

#include "ui/design/DesignFonts.h"

#include <QDataStream>
#include <QFont>
#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QHash>
#include <QTextLayout>

namespace pellory {

namespace {

// Symbol names of the original catalogue and the Material Icons glyph that
// stands in for each. Outline and filled variants share a glyph where the font
// has only one.
constexpr struct {
    const char* symbol;
    const char* glyph;
} kSymbolGlyphs[] = {
    {"globe", "public"},
    {"globe.americas", "public"},
    {"globe.europe.africa", "language"},
    {"globe.asia.australia", "travel_explore"},
    {"network", "lan"},
    {"wifi", "wifi"},
    {"antenna.radiowaves.left.and.right", "cell_tower"},
    {"link", "link"},
    {"link.circle", "add_link"},
    {"safari", "explore"},
    {"desktopcomputer", "desktop_windows"},
    {"chevron.left.forwardslash.chevron.right", "code"},
    {"terminal", "terminal"},
    {"terminal.fill", "terminal"},
    {"hammer", "construction"},
    {"hammer.fill", "construction"},
    {"wrench", "build"},
    {"wrench.fill", "build"},
    {"gearshape", "settings"},
    {"gear", "settings"},
    {"gearshape.fill", "settings"},
    {"gearshape.2", "settings_suggest"},
    {"gearshape.2.fill", "settings_suggest"},
    {"cpu", "memory"},
    {"cpu.fill", "memory"},
    {"memorychip", "sd_card"},
    {"memorychip.fill", "sd_card"},
    {"server.rack", "dns"},
    {"externaldrive", "storage"},
    {"externaldrive.fill", "storage"},
    {"internaldrive", "save"},
    {"internaldrive.fill", "save"},
    {"chart.bar", "bar_chart"},
    {"chart.bar.fill", "leaderboard"},
    {"chart.pie", "pie_chart_outline"},
    {"chart.pie.fill", "pie_chart"},
    {"chart.line.uptrend.xyaxis", "trending_up"},
    {"chart.xyaxis.line", "show_chart"},
    {"chart.bar.doc.horizontal", "summarize"},
    {"chart.bar.doc.horizontal.fill", "summarize"},
    {"gauge", "speed"},
    {"gauge.with.needle", "speed"},
    {"speedometer", "speed"},
    {"cloud", "cloud_queue"},
    {"cloud.fill", "cloud"},
    {"cloud.bolt", "thunderstorm"},
    {"cloud.bolt.fill", "thunderstorm"},
    {"icloud", "cloud_queue"},
    {"icloud.fill", "cloud"},
    {"arrow.up.arrow.down.circle", "import_export"},
    {"arrow.triangle.2.circlepath", "sync"},
    {"arrow.clockwise", "refresh"},
    {"arrow.clockwise.circle", "autorenew"},
    {"paperplane", "send"},
    {"paperplane.fill", "send"},
    {"shippingbox", "inventory_2"},
    {"shippingbox.fill", "inventory_2"},
    {"lock", "lock_outline"},
    {"lock.fill", "lock"},
    {"lock.open", "lock_open"},
    {"lock.open.fill", "lock_open"},
    {"lock.shield", "admin_panel_settings"},
    {"lock.shield.fill", "admin_panel_settings"},
    {"shield", "shield"},
    {"shield.fill", "shield"},
    {"shield.checkered", "verified_user"},
    {"key", "vpn_key"},
    {"key.fill", "vpn_key"},
    {"envelope", "mail_outline"},
    {"envelope.fill", "mail"},
    {"envelope.open", "drafts"},
    {"envelope.open.fill", "drafts"},
    {"bubble.left", "chat_bubble_outline"},
    {"bubble.left.fill", "chat_bubble"},
    {"bubble.right", "chat_bubble_outline"},
    {"bubble.right.fill", "chat_bubble"},
    {"bubble.left.and.bubble.right", "forum"},
    {"bubble.left.and.bubble.right.fill", "forum"},
    {"phone", "call"},
    {"phone.fill", "phone"},
    {"video", "videocam"},
    {"video.fill", "videocam"},
    {"bell", "notifications_none"},
    {"bell.fill", "notifications"},
    {"bell.badge", "notification_important"},
    {"bell.badge.fill", "notifications_active"},
    {"bell.slash", "notifications_off"},
    {"doc", "insert_drive_file"},
    {"doc.fill", "insert_drive_file"},
    {"doc.text", "description"},
    {"doc.text.fill", "description"},
    {"doc.text.magnifyingglass", "find_in_page"},
    {"doc.on.doc", "content_copy"},
    {"doc.on.doc.fill", "file_copy"},
    {"folder", "folder_open"},
    {"folder.fill", "folder"},
    {"folder.badge.plus", "create_new_folder"},
    {"archivebox", "archive"},
    {"archivebox.fill", "archive"},
    {"tray", "inbox"},
    // The notes vault.
    {"doc.richtext", "article"},
    {"plus.bubble", "add_comment"},
    {"tray.and.arrow.down", "move_to_inbox"},
    {"calendar.badge.checkmark", "event_available"},
    {"plus.magnifyingglass", "zoom_in"},
    {"minus.magnifyingglass", "zoom_out"},
    {"arrow.up.left.and.arrow.down.right", "open_in_full"},
    {"doc.questionmark", "help_outline"},
    {"text.append", "playlist_add"},
    {"books.vertical", "library_books"},
    {"books.vertical.fill", "library_books"},
    {"folder.badge.gearshape", "folder_special"},
    {"folder.badge.gear", "folder_special"},
    {"doc.badge.gearshape", "settings_applications"},
    {"circle.slash", "block"},
    {"exclamationmark.circle.fill", "error"},
    {"tray.fill", "inbox"},
    {"tray.2", "all_inbox"},
    {"tray.2.fill", "all_inbox"},
    {"book", "menu_book"},
    {"book.fill", "menu_book"},
    {"book.closed", "book"},
    {"book.closed.fill", "book"},
    {"bookmark", "bookmark_border"},
    {"bookmark.fill", "bookmark"},
    {"text.book.closed", "import_contacts"},
    {"text.book.closed.fill", "import_contacts"},
    {"rectangle.grid.2x2", "grid_view"},
    {"rectangle.grid.3x2", "view_module"},
    {"square.grid.2x2", "dashboard"},
    {"square.grid.2x2.fill", "dashboard"},
    {"square.grid.3x3", "apps"},
    {"rectangle.stack", "layers"},
    {"rectangle.stack.fill", "layers"},
    {"sidebar.left", "vertical_split"},
    {"sidebar.right", "vertical_split"},
    {"sidebar.squares.left", "view_sidebar"},
    {"rectangle.split.3x1", "view_column"},
    {"rectangle.split.3x3", "grid_on"},
    {"tablecells", "table_chart"},
    {"tablecells.fill", "table_chart"},
    {"list.bullet", "format_list_bulleted"},
    {"list.bullet.clipboard.fill", "assignment"},
    {"rectangle.portrait.and.arrow.right", "logout"},
    {"line.3.horizontal.decrease", "filter_list"},
    {"arrow.up.to.line", "upload"},
    {"star.slash", "star_outline"},
    {"arrow.counterclockwise.circle.fill", "restore"},
    {"doc.richtext.fill", "article"},
    {"lock.rotation", "lock_reset"},
    {"person.badge.plus.fill", "person_add"},
    {"list.dash", "list"},
    {"list.number", "format_list_numbered"},
    {"play", "play_arrow"},
    {"play.fill", "play_arrow"},
    {"play.circle", "play_circle_outline"},
    {"play.circle.fill", "play_circle"},
    {"pause", "pause"},
    {"pause.fill", "pause"},
    {"stop", "stop"},
    {"stop.fill", "stop"},
    {"photo", "photo"},
    {"photo.fill", "image"},
    {"camera", "photo_camera"},
    {"camera.fill", "photo_camera"},
    {"music.note", "music_note"},
    {"music.note.list", "queue_music"},
    {"headphones", "headphones"},
    {"person", "person_outline"},
    {"person.fill", "person"},
    {"person.2", "people_outline"},
    {"person.2.fill", "people"},
    {"person.3", "groups"},
    {"person.3.fill", "groups"},
    {"person.crop.circle", "account_circle"},
    {"person.crop.circle.fill", "account_circle"},
    {"figure.stand", "accessibility"},
    {"figure.walk", "directions_walk"},
    {"checkmark", "check"},
    {"checkmark.circle", "check_circle_outline"},
    {"checkmark.circle.fill", "check_circle"},
    {"xmark", "close"},
    {"xmark.circle", "highlight_off"},
    {"xmark.circle.fill", "cancel"},
    {"exclamationmark.triangle", "warning_amber"},
    {"exclamationmark.triangle.fill", "warning"},
    {"info.circle", "info_outline"},
    {"info.circle.fill", "info"},
    {"questionmark.circle", "help_outline"},
    {"exclamationmark.circle", "error_outline"},
    {"wand.and.sparkles", "auto_fix_high"},
    {"minus.circle.fill", "remove_circle"},
    {"arrow.right.circle.fill", "arrow_circle_right"},
    {"questionmark.circle.fill", "help"},
    {"ladybug", "bug_report"},
    {"ladybug.fill", "bug_report"},
    {"gauge.with.dots.needle.67percent", "speed"},
    {"xmark.octagon.fill", "dangerous"},
    {"person.fill.xmark", "person_off"},
    {"doc.plaintext", "description"},
    {"timer.circle", "av_timer"},
    {"pause.circle", "pause_circle_outline"},
    {"arrow.up.left", "north_west"},
    {"bolt", "bolt"},
    {"bolt.fill", "bolt"},
    {"bolt.circle", "offline_bolt"},
    {"bolt.circle.fill", "offline_bolt"},
    {"bolt.horizontal.fill", "bolt"},
    {"bolt.horizontal", "bolt"},
    {"arrow.uturn.left", "undo"},
    {"arrow.uturn.left.circle", "undo"},
    {"arrow.uturn.left.circle.fill", "undo"},
    {"doc.badge.plus", "note_add"},
    {"flame", "whatshot"},
    {"flame.fill", "local_fire_department"},
    {"light.max", "light_mode"},
    {"lightbulb", "lightbulb_outline"},
    {"lightbulb.fill", "lightbulb"},
    {"star", "star_border"},
    {"star.fill", "star"},
    {"heart", "favorite_border"},
    {"heart.fill", "favorite"},
    {"flag", "outlined_flag"},
    {"flag.fill", "flag"},
    {"tag", "local_offer"},
    {"tag.fill", "sell"},
    {"pin", "push_pin"},
    {"pin.fill", "push_pin"},
    {"mappin", "place"},
    {"mappin.circle", "pin_drop"},
    {"location", "near_me"},
    {"location.fill", "navigation"},
    {"map", "map"},
    {"map.fill", "map"},
    {"clock", "schedule"},
    {"clock.fill", "watch_later"},
    {"timer", "timer"},
    {"stopwatch", "av_timer"},
    {"stopwatch.fill", "av_timer"},
    {"calendar", "calendar_today"},
    {"calendar.badge.plus", "event"},
    {"arrow.up", "arrow_upward"},
    {"arrow.down", "arrow_downward"},
    {"arrow.left", "arrow_back"},
    {"arrow.right", "arrow_forward"},
    {"arrow.up.arrow.down", "swap_vert"},
    {"arrow.left.arrow.right", "swap_horiz"},
    {"arrow.up.right.square", "open_in_new"},
    {"arrow.down.to.line", "download"},
    {"arrow.triangle.branch", "call_split"},
    {"arrow.triangle.merge", "merge_type"},
    {"creditcard", "credit_card"},
    {"creditcard.fill", "credit_card"},
    {"cart", "shopping_cart"},
    {"cart.fill", "shopping_cart"},
    {"bag", "shopping_bag"},
    {"bag.fill", "shopping_bag"},
    {"dollarsign.circle", "monetization_on"},
    {"dollarsign.circle.fill", "monetization_on"},
    {"atom", "science"},
    {"function", "functions"},
    {"sum", "functions"},
    {"number", "tag"},
    {"brain", "psychology"},
    {"brain.head.profile", "psychology"},
    {"scissors", "content_cut"},
    {"paintbrush", "brush"},
    {"paintbrush.fill", "brush"},
    {"pencil", "edit"},
    {"pencil.circle", "edit"},
    {"pencil.circle.fill", "edit"},
    {"square.and.pencil", "edit_note"},
    {"highlighter", "highlight"},
    {"eraser", "auto_fix_normal"},
    {"eraser.fill", "auto_fix_normal"},
    {"wand.and.stars", "auto_fix_high"},
    {"sparkles", "auto_awesome"},
    {"wand.and.rays", "auto_fix_high"},
    {"puzzlepiece", "extension"},
    {"puzzlepiece.fill", "extension"},
    {"puzzlepiece.extension", "extension"},
    {"apps", "apps"},
    {"apps.iphone", "app_registration"},
    {"command", "keyboard_command_key"},
    {"option", "keyboard_option_key"},
    {"power", "power_settings_new"},
    {"trash", "delete_outline"},
    {"trash.fill", "delete"},
    {"eye", "visibility"},
    {"eye.fill", "visibility"},
    {"eye.slash", "visibility_off"},
    {"eye.slash.fill", "visibility_off"},
    {"hand.raised", "pan_tool"},
    {"hand.raised.fill", "pan_tool"},
    {"hand.thumbsup", "thumb_up_off_alt"},
    {"hand.thumbsup.fill", "thumb_up"},
    {"rectangle.connected.to.line.below", "hub"},
    {"point.3.connected.trianglepath.dotted", "share"},
    {"antenna.radiowaves.left.and.right.circle", "sensors"},
    {"display", "monitor"},
    {"laptopcomputer", "laptop"},
    {"iphone", "smartphone"},
    {"ipad", "tablet"},
    {"applewatch", "watch"},
    {"airpods", "headset"},
    {"homepod", "speaker"},
    {"hifispeaker", "speaker"},
    {"gamecontroller", "sports_esports"},
    {"gamecontroller.fill", "sports_esports"},
    {"house", "home"},
    {"house.fill", "home"},
    {"building", "business"},
    {"building.fill", "business"},
    {"building.2", "apartment"},
    {"building.2.fill", "apartment"},
    {"leaf", "eco"},
    {"leaf.fill", "eco"},
    {"drop", "water_drop"},
    {"drop.fill", "water_drop"},
    {"sun.max", "wb_sunny"},
    {"sun.max.fill", "light_mode"},
    {"moon", "nightlight"},
    {"moon.fill", "dark_mode"},
    {"snowflake", "ac_unit"},
    {"wind", "air"},
    {"tornado", "cyclone"},
    {"arrow.down.circle", "downloading"},
    {"arrow.down.circle.fill", "downloading"},
    {"arrow.left.arrow.right.square", "compare_arrows"},
    {"chevron.left", "chevron_left"},
    {"chevron.right", "chevron_right"},
    {"circle.lefthalf.filled", "contrast"},
    {"folder.badge.questionmark", "folder_off"},
    {"lock.doc.fill", "enhanced_encryption"},
    {"magnifyingglass", "search"},
    {"person.badge.clock", "pending_actions"},
    {"plus", "add"},
    {"scope", "track_changes"},
    {"wifi.exclamationmark", "wifi_off"},
    // Used by the dashboard's cards and toolbar.
    {"questionmark.diamond", "help_center"},
    {"pawprint", "pets"},
    {"pawprint.fill", "pets"},
    {"person.text.rectangle", "badge"},
    {"arrow.up.forward.square", "open_in_new"},
    {"arrow.up.backward.and.arrow.down.forward", "close_fullscreen"},
    {"person.2.wave.2", "connect_without_contact"},
    {"triangle.fill", "change_history"},
    {"plus.circle", "add_circle_outline"},
    {"arrow.branch", "call_split"},
    {"pencil.and.outline", "edit_note"},
    {"chevron.down", "expand_more"},
    {"rectangle.3.group", "view_quilt"},
    {"sidebar.trailing", "view_sidebar"},
    {"slider.horizontal.3", "tune"},
    {"clock.arrow.circlepath", "history"},
    {"arrow.right.circle", "arrow_circle_right"},
    // App shell, engine hub, focus and launcher.
    {"cloud.rain", "umbrella"},
    {"waveform", "graphic_eq"},
    {"speaker.slash", "volume_off"},
    {"speaker.fill", "volume_mute"},
    {"speaker.wave.3.fill", "volume_up"},
    {"at", "alternate_email"},
    {"return", "keyboard_return"},
    {"person.badge.plus", "person_add"},
    {"bird", "flutter_dash"},
    {"checkmark.shield", "verified_user"},
    {"lock.doc", "enhanced_encryption"},
    {"calendar.badge.clock", "edit_calendar"},
    {"arrow.counterclockwise", "replay"},
    {"person.circle.fill", "account_circle"},
    {"arrow.up.circle", "arrow_circle_up"},
    {"bubble.left.and.text.bubble.right", "forum"},
    {"circle.fill", "fiber_manual_record"},
    {"arrow.up.circle.fill", "arrow_circle_up"},
    {"circle", "radio_button_unchecked"},
    {"slash.circle", "block"},
    {"list.bullet.rectangle", "list_alt"},
    {"list.bullet.rectangle.fill", "list_alt"},
    {"plus.circle.fill", "add_circle"},
    {"square.dashed", "crop_free"},
    {"square.grid.3x1.below.line.grid.1x2", "dashboard_customize"},
    {"stop.circle", "stop_circle"},
    {"text.badge.plus", "post_add"},
    // Integration catalogue.
    {"arrow.triangle.pull", "merge_type"},
    {"cylinder.split.1x2.fill", "storage"},
    {"exclamationmark.shield.fill", "gpp_maybe"},
    {"message.badge.filled.fill", "mark_chat_unread"},
    {"person.badge.shield.checkmark", "admin_panel_settings"},
    {"train.side.front.car", "train"},
    {"rocket", "rocket_launch"},
    // Browser screenshots.
    {"rectangle.dashed", "crop_free"},
    {"rectangle.dashed.badge.record", "crop"},
    {"doc.on.clipboard", "content_paste"},
    {"square.and.arrow.down", "download"},
    // Dashboard builder.
    {"line.3.horizontal", "menu"},
    {"square.fill", "stop"},
    {"rectangle.fill", "crop_landscape"},
    {"plus.rectangle.on.rectangle", "library_add"},
    {"cylinder.split.1x2", "storage"},
    {"number.square.fill", "looks_one"},
    {"arrow.up.right.circle", "north_east"},
    {"gauge.with.dots.needle.bottom.50percent", "speed"},
    {"minus", "remove"},
    // The Linear screen and cards.
    {"exclamationmark.2", "priority_high"},
    {"person.circle", "account_circle"},
    {"tray.full", "all_inbox"},
    {"clock.badge.exclamationmark", "alarm"},
    {"gauge.with.dots.needle.percent", "speed"},
    {"circle.dotted", "radio_button_unchecked"},
    {"chart.line.downtrend.xyaxis", "trending_down"},
    {"circle.circle", "adjust"},
    {"arrow.triangle.2.circlepath.circle", "autorenew"},
    // The MCP server manager.
    {"minus.circle", "remove_circle_outline"},
    {"person.crop.rectangle.stack", "switch_account"},
    {"curlybraces", "data_object"},
    {"checkmark.seal", "verified"},
    {"checkmark.seal.fill", "verified"},
    {"wrench.and.screwdriver", "handyman"},
    {"cursorarrow.rays", "ads_click"},
    // The dev environment's process categories.
    {"diamond", "diamond"},
    {"cylinder", "storage"},
    {"app", "apps"},
    // The task board.
    {"checklist", "checklist"},
    {"exclamationcircle", "error"},
    {"eye.circle", "visibility"},
    {"gauge.medium", "speed"},
    {"text.bubble", "chat_bubble_outline"},
    {"square.stack.3d.up", "layers"},
    {"flag.badge.plus", "outlined_flag"},
    {"chevron.up.chevron.down", "unfold_more"},
    {"flag.checkered", "sports_score"},
    {"square", "check_box_outline_blank"},
    {"checkmark.square.fill", "check_box"},
    {"arrow.up.forward.circle", "arrow_circle_up"},
    // The batch dispatcher.
    {"bolt.slash", "flash_off"},
    {"text.alignleft", "format_align_left"},
    {"plusminus", "exposure"},
    {"wrench.and.screwdriver.fill", "handyman"},
    // The Supabase views.
    {"key.horizontal", "vpn_key"},
    {"checkmark.shield.fill", "verified_user"},
    {"folder.fill.badge.gearshape", "folder_special"},
    {"externaldrive.badge.plus", "storage"},
    {"network.slash", "wifi_off"},
    // The Google Calendar screens and the Workspace panel.
    {"arrow.up.right", "call_made"},
    {"moon.stars", "nights_stay"},
    {"envelope.badge.fill", "markunread"},
    // The Vercel management tabs and project detail view.
    {"chevron.up", "expand_less"},
    {"line.3.horizontal.decrease.circle", "filter_list"},
    {"ellipsis", "more_horiz"},
    {"exclamationmark.shield", "gpp_maybe"},
    {"key.slash", "key_off"},
    {"globe.slash", "public_off"},
    // The file diff screen.
    {"rectangle.split.2x1", "vertical_split"},
    {"rectangle", "crop_square"},
    // The agent editor.
    {"brain.fill", "psychology"},
    // The PostHog cards.
    {"waveform.path.ecg", "monitor_heart"},
    {"person.fill.checkmark", "how_to_reg"},
    {"questionmark.bubble", "live_help"},
    {"flask", "science"},
    {"person.line.dotted.person", "supervisor_account"},
    // The pull request's health tab.
    {"ruler", "straighten"},
    {"heart.text.square", "monitor_heart"},
    // The skills page and The Nest.
    {"storefront", "storefront"},
    {"plus.square", "add_box"},
    {"egg", "egg"},
    // The Sentry dashboard cards.
    {"xmark.octagon", "dangerous"},
    {"timeline.selection", "timeline"},
    // The Stripe screen.
    {"creditcard.trianglebadge.exclamationmark", "credit_card_off"},
    // The Stripe dashboard components.
    {"person.badge.minus", "person_remove"},
    {"banknote", "payments"},
    {"banknote.fill", "payments"},
    // The Slack screens.
    {"message.badge", "mark_chat_unread"},
    {"building.2.crop.circle", "apartment"},
    // The Discord setup wizard's review.
    {"message", "chat_bubble_outline"},
    {"link.badge.plus", "add_link"},
    {"hash", "tag"},
    // The focus screen and the notification settings.
    {"forward.fill", "fast_forward"},
    {"sunrise", "wb_twilight"},
    // The weekly insight report.
    {"trophy.fill", "emoji_events"},
    {"point.3.filled.connected.trianglepath.dotted", "share"},
    {"arrow.down.right", "call_received"},
};

const QHash<QString, QString>& table()
{
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> result;
        for (const auto& entry : kSymbolGlyphs)
            result.insert(QString::fromLatin1(entry.symbol), QString::fromLatin1(entry.glyph));
        return result;
    }();
    return map;
}

} // namespace

QString SymbolTable::glyphName(const QString& symbol)
{
    return table().value(symbol, fallbackGlyphName());
}

bool SymbolTable::isKnown(const QString& symbol)
{
    return table().contains(symbol);
}

QString SymbolTable::fallbackGlyphName()
{
    return QStringLiteral("radio_button_unchecked");
}

QStringList SymbolTable::knownSymbols()
{
    QStringList names;
    for (const auto& entry : kSymbolGlyphs)
        names << QString::fromLatin1(entry.symbol);
    return names;
}

QByteArray SymbolTable::outlineKey(const QString& symbol)
{
    // Shaping is the only way to reach a ligature's glyph; each name is drawn once.
    static QHash<QString, QByteArray> cache;
    const QString glyph = glyphName(symbol);
    if (const auto found = cache.constFind(glyph); found != cache.cend())
        return *found;
    QFont font(DesignFonts::load().icons);
    font.setPixelSize(24);
    QTextLayout layout(glyph, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        for (const quint32 index : run.glyphIndexes()) {
            const QPainterPath path = raw.pathForGlyph(index);
            out << qint32(path.elementCount());
            for (int i = 0; i < path.elementCount(); ++i) {
                const QPainterPath::Element element = path.elementAt(i);
                out << qint32(element.type) << qint32(qRound(element.x * 8)) << qint32(qRound(element.y * 8));
            }
        }
    }
    cache.insert(glyph, key);
    return key;
}

SymbolTable::SymbolTable(QObject* parent)
    : QObject(parent)
{
}

QString SymbolTable::glyph(const QString& symbol) const
{
    return glyphName(symbol);
}

} // namespace pellory
