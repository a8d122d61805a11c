#pragma once

#include "engine/render/FontLocator.h"

namespace engine {

// The installed fonts as fontconfig knows them (its configuration may come from the assets).
class FontconfigLocator : public FontLocator {
  public:
    FontconfigLocator();
    ~FontconfigLocator() override;

    FontFile systemFont(const std::string& name) override;
    FontFile fallbackFor(char32_t codePoint) override;

  private:
    bool m_reportedMissing = false;
};

}  // namespace engine
