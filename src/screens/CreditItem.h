#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

namespace ws {

/// One row of the credits list: what is used, who made it (with its licence), and where it lives.
class CreditItem : public Behaviour<CreditItem> {
public:
    Ref<Text> assetName;
    Ref<Text> author;
    Ref<Text> link;
};

}  // namespace ws
