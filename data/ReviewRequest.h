#pragma once

// Asks the store, one main-queue turn later, to offer its rating prompt in the window scene
// that is in the foreground; nothing happens while no scene is.
void requestReviewInCurrentScene();
