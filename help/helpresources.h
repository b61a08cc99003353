#pragma once

// Makes the help text and the emblem of this static library reachable under ":/help/"; safe to
// call more than once.
void loadHelpResources();
