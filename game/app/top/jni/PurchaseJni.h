#pragma once

// Ask the host's billing helper to start buying a product; nothing happens without the helper,
// and a null argument sends nothing.
void purchaseItemJNI(const char* id);
void purchaseItemWithDeveloperPayloadJNI(const char* id, const char* payload);
