/*
 * Keeps a scene's objects and drives the hooks of their components. Objects are owned through
 * objects_, while components_ and unstarted_ hold plain pointers in the order of registration. A
 * component must have been woken and then started before ForLive's update passes reach its hooks.
 * Destroy only marks; FlushDestroyed runs the closing hooks, drops the plain pointers and then
 * frees the memory, so a pointer to a marked component holds until that flush.
 */
#include "engine/scene.h"

#include <algorithm>
#include <unordered_set>

namespace engine {

Scene::Scene() = default;

Scene::~Scene() {
    // Runs in the body, while routines_ and the lists still exist, because FlushDestroyed uses
    // them.
    Clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    return Adopt(std::make_unique<GameObject>(*this, std::move(name)), parent);
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> object, Transform* parent) {
    // Taken before the move; the object itself stays put on the heap, so the reference holds even
    // when objects_ grows.
    GameObject& ref = *object;
    objects_.push_back(std::move(object));
    if (parent != nullptr) ref.transform().SetParent(parent, false);
    return ref;
}

void Scene::Register(Component& component) {
    components_.push_back(&component);
    unstarted_.push_back(&component);
}

void Scene::Wake(Component& c) {
    if (c.awoken_) return;
    // Set before the call, so an Awake that leads back here does not run twice.
    c.awoken_ = true;
    c.Awake();
}

void Scene::EnableHook(Component& c) {
    if (c.onEnableCalled_) return;
    c.onEnableCalled_ = true;
    c.OnEnable();
}

// Paired with EnableHook through onEnableCalled_: OnDisable runs only after an OnEnable, and a
// second call in a row does nothing.
void Scene::DisableHook(Component& c) {
    if (!c.onEnableCalled_) return;
    c.onEnableCalled_ = false;
    c.OnDisable();
}

void Scene::FinishLoading() {
    if (loaded_) return;
    loaded_ = true;
    // Indexed against the current size, because an Awake may add components: they are appended and
    // reached by this same loop, and Wake and EnableHook skip what they have already handled.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroying_ || !c.gameObject().activeInHierarchy()) continue;
        Wake(c);
        // Awake may have switched its own object off, so activity is tested again.
        if (c.enabled_ && c.gameObject().activeInHierarchy()) EnableHook(c);
    }
}

void Scene::Destroy(GameObject& object) {
    if (object.destroying_) return;
    // Marked before the event and the recursion, so a repeated call returns at once and does not
    // ask FlushDestroyed for another round.
    object.destroying_ = true;
    pendingDestroy_ = true;
    for (auto& c : object.components_) c->destroying_ = true;
    object.transform().OnTransformEvent(TransformEvent::Destroying);
    for (Transform* child : object.transform().children()) Destroy(child->gameObject());
}

void Scene::Destroy(Component& component) {
    // The event goes out while the component is still unmarked, and only for the first call.
    if (!component.destroying_ && component.gameObject_ != nullptr)
        component.gameObject().transform().OnTransformEvent(TransformEvent::ComponentSwitched);
    component.destroying_ = true;
    pendingDestroy_ = true;
}

// The count is taken once, so components added by a hook wait for the next pass; indexing survives
// the list growing. A hook must not flush or clear the scene, since the list would shrink below
// the count. With skipWhen 0 the mask skips nothing.
template <class F>
void Scene::ForLive(F&& fn, uint8_t skipWhen) {
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if ((c->noHook_ & skipWhen) != 0 || c->destroying_ || !c->isActiveAndEnabled()) continue;
        fn(*c);
    }
}

void Scene::RunStarts() {
    // Only components that have not started are looked at: the scene is not
    // walked twice a frame for the few that are new. Those made by a Start
    // wait for the next call, as they would in a walk of the whole scene.
    if (unstarted_.empty()) return;
    std::vector<Component*> batch;
    batch.swap(unstarted_);
    std::vector<Component*> waiting;
    for (Component* c : batch) {
        if (c->started_) continue;
        if (c->destroying_ || !c->awoken_ || !c->isActiveAndEnabled()) {
            // Inactive or unwoken components stay queued and are looked at again in each call;
            // marked ones stay until FlushDestroyed removes them.
            waiting.push_back(c);
            continue;
        }
        c->started_ = true;
        c->Start();
    }
    // Older waiting components go ahead of those a Start just added: with B waiting and D added,
    // the queue becomes B, D.
    waiting.insert(waiting.end(), unstarted_.begin(), unstarted_.end());
    unstarted_.swap(waiting);
}

void Scene::RunFixedUpdates() {
    ForLive(
        [](Component& c) {
            // A component switched on since the last RunStarts is passed over until it has
            // started, so Start comes before its first update.
            if (c.started_) c.FixedUpdate();
        },
        Component::kNoFixedUpdate);
}

void Scene::RunUpdates() {
    ForLive(
        [](Component& c) {
            if (c.started_) c.Update();
        },
        Component::kNoUpdate);
}

void Scene::RunLateUpdates() {
    ForLive(
        [](Component& c) {
            if (c.started_) c.LateUpdate();
        },
        Component::kNoLateUpdate);
}

// Asks for awoken_ rather than started_, so a component gets the broadcast even before its Start.
void Scene::BroadcastApplicationPause(bool paused) {
    ForLive([&](Component& c) {
        if (c.awoken_) c.OnApplicationPause(paused);
    });
}

void Scene::BroadcastApplicationFocus(bool focused) {
    ForLive([&](Component& c) {
        if (c.awoken_) c.OnApplicationFocus(focused);
    });
}

void Scene::BroadcastApplicationQuit() {
    ForLive([](Component& c) {
        if (c.awoken_) c.OnApplicationQuit();
    });
}

void Scene::ForEachComponent(const std::function<void(Component&)>& fn) {
    ForLive([&](Component& c) { fn(c); });
}

void Scene::FlushDestroyed() {
    // OnDestroy may destroy more; keep going until nothing is marked.
    while (pendingDestroy_) {
        // Cleared before the hooks run, so that finding it set afterwards means a hook marked
        // something more.
        pendingDestroy_ = false;

        // Collected first, because the hooks may add to components_ while they run.
        std::vector<Component*> dying;
        for (Component* c : components_)
            if (c->destroying_) dying.push_back(c);
        for (Component* c : dying) {
            if (c->onEnableCalled_) {
                c->onEnableCalled_ = false;
                c->OnDisable();
            }
            routines_.StopAllOf(*c);
            if (c->awoken_) c->OnDestroy();
        }
        // If A's OnDestroy destroys B, the next round collects both, but A's cleared flags leave
        // only B's hooks to run; then both are freed together.
        if (pendingDestroy_) {
            // A hook marked more objects: their hooks run in the next round,
            // before anything is freed, so every OnDestroy still sees live peers.
            for (Component* c : dying) c->awoken_ = false;
            continue;
        }

        std::unordered_set<Component*> gone;
        for (Component* c : components_)
            if (c->destroying_) gone.insert(c);
        // The plain pointers must go before their owners free the components; testing them later
        // would read freed memory.
        components_.erase(std::remove_if(components_.begin(), components_.end(),
                                         [&](Component* c) { return gone.count(c) != 0; }),
                          components_.end());
        unstarted_.erase(std::remove_if(unstarted_.begin(), unstarted_.end(),
                                        [&](Component* c) { return gone.count(c) != 0; }),
                         unstarted_.end());

        // Components destroyed on their own, on objects that stay.
        for (auto& object : objects_) {
            // Components of a dying object are freed along with it below.
            if (object->destroying_) continue;
            auto& list = object->components_;
            const size_t before = list.size();
            list.erase(
                std::remove_if(list.begin(), list.end(),
                               [](const std::unique_ptr<Component>& c) { return c->destroying_; }),
                list.end());
            if (list.size() != before)
                object->transform().OnTransformEvent(TransformEvent::ComponentsChanged);
        }

        // Detach dying objects from living parents, then free them.
        for (auto& object : objects_) {
            if (!object->destroying_) continue;
            Transform* parent = object->transform().parent();
            // Only a living parent needs its child list mended; a dying parent takes its list with
            // it.
            if (parent != nullptr && !parent->gameObject().destroying_) {
                auto& siblings = parent->children_;
                siblings.erase(std::remove(siblings.begin(), siblings.end(), &object->transform()),
                               siblings.end());
            }
        }
        objects_.erase(
            std::remove_if(objects_.begin(), objects_.end(),
                           [](const std::unique_ptr<GameObject>& o) { return o->destroying_; }),
            objects_.end());
    }
}

void Scene::Clear() {
    // Roots are enough, since Destroy marks their descendants too.
    for (auto& object : objects_)
        if (object->transform().parent() == nullptr) Destroy(*object);
    FlushDestroyed();
    // Frees what the closing hooks may have created meanwhile.
    objects_.clear();
    components_.clear();
    unstarted_.clear();
}

GameObject* Scene::Find(const std::string& path) const {
    // "Root/Child/Grandchild" splits into the root name "Root" and the rest "Child/Grandchild";
    // without a slash the whole path is the name.
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (const auto& object : objects_) {
        if (object->destroying_ || object->transform().parent() != nullptr || object->name != head)
            continue;
        if (slash == std::string::npos) return object.get();
        // When this root lacks the rest of the path, the search goes on to other roots of the same
        // name.
        if (Transform* t = object->transform().Find(path.substr(slash + 1)))
            return &t->gameObject();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_)
        if (object->transform().parent() == nullptr && !object->destroying_)
            roots.push_back(object.get());
    return roots;
}

}  // namespace engine
