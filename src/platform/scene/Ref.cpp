/*
 * Nests remaps through outer_, so an inner one hands back to the outer; Apply leaves refs to
 * uncopied targets as they are.
 */
#include "platform/scene/Ref.h"

namespace ws {

RefRemap* RefRemap::active_ = nullptr;

RefRemap::RefRemap() : outer_(active_) { active_ = this; }

RefRemap::~RefRemap() { active_ = outer_; }

void RefRemap::Apply() {
    for (RefBase* ref : refs_) {
        Object* target = ref->object();
        if (!target) continue;
        auto found = map_.find(target);
        if (found != map_.end()) ref->Reset(found->second);
    }
}

}  // namespace ws
