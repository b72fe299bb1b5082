import QtQuick

// The database overview's figure tile.
SupabaseStatTile {}
