#pragma once

// Whether the tests run on the X server that main started (false: no Xvfb, offscreen).
bool xServerAvailable();
