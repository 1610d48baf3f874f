/*
 * Take hands out a waiting instance filed under the template's name or builds a new one, and
 * Recycle switches an instance off, parks it under the pool and files it again. A component added
 * at build time links the two: it carries the list name and the pose to restore. Templates sharing
 * a name share instances, so names must be distinct.
 */
#include "game/util/object_pool.h"

#include "engine/scene.h"

namespace game {
namespace {

// Marks an instance with the template it was built from.
struct PooledInstance : engine::Component {
    std::string templateName;
    engine::Vec2 builtPosition;
    float builtRotation = 0;
    engine::Vec2 builtScale{1, 1};
};

}  // namespace

ObjectPool* ObjectPool::Instance = nullptr;

void ObjectPool::Awake() {
    Instance = this;
}

void ObjectPool::OnDestroy() {
    // A newer pool may already have taken over Instance, and its pointer must survive this one's
    // end.
    if (Instance == this) Instance = nullptr;
}

engine::GameObject& ObjectPool::Take(const ObjectTemplate& objectTemplate,
                                     engine::Transform* parent) {
    auto& list = waiting_[objectTemplate.name];
    while (!list.empty()) {
        engine::GameObject* object = list.back().Get();
        list.pop_back();
        // Waiting objects can be destroyed meanwhile; such entries are dropped and the next one is
        // tried.
        if (object == nullptr || object->IsDestroying()) continue;
        auto* mark = object->GetComponent<PooledInstance>();
        engine::Transform& t = object->transform();
        t.SetParent(parent, false);
        t.SetLocalPosition(mark->builtPosition);
        t.SetLocalRotation(mark->builtRotation);
        t.SetLocalScale(mark->builtScale);
        object->SetActive(true);
        return *object;
    }
    engine::GameObject& object = objectTemplate.build(gameObject().scene(), parent);
    auto& mark = object.AddComponent<PooledInstance>();
    mark.templateName = objectTemplate.name;
    // Recorded right after the build, before the caller can move or scale the object.
    mark.builtPosition = object.transform().localPosition();
    mark.builtRotation = object.transform().localRotation();
    mark.builtScale = object.transform().localScale();
    return object;
}

void ObjectPool::Recycle(engine::GameObject& instance) {
    auto* mark = instance.GetComponent<PooledInstance>();
    if (mark == nullptr) {
        instance.scene().Destroy(instance);
        return;
    }
    instance.SetActive(false);
    instance.transform().SetParent(&transform(), false);
    waiting_[mark->templateName].emplace_back(&instance);
}

int ObjectPool::Waiting(const std::string& templateName) const {
    auto it = waiting_.find(templateName);
    if (it == waiting_.end()) return 0;
    int n = 0;
    // Entries of destroyed objects stay until Take pops them, so the list's size could be too
    // high.
    for (const auto& ref : it->second) n += ref ? 1 : 0;
    return n;
}

}  // namespace game
