#pragma once

// Asks the host's billing helper to start buying a product; nothing happens without the helper.
void purchaseItemJNI(const char* id);
