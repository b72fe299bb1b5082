import QtQuick

// The auth tab's figure tile.
SupabaseStatTile {}
