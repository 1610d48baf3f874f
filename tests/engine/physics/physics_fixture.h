#pragma once
// A bare engine with a headless back-end for physics tests: one fixed step
// per frame, helpers to make balls and boxes, and a component that records
// the callbacks it receives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene.h"
#include "platform/headless/headless_backend.h"

namespace physicstest {

/// Counts and keeps the last of every callback.
struct Recorder : engine::Component {
    int enters = 0, stays = 0, exits = 0;
    int triggerEnters = 0, triggerStays = 0, triggerExits = 0;
    engine::Collision last;
    engine::Collider* lastTrigger = nullptr;
    std::vector<std::string> log;

    void OnCollisionEnter(const engine::Collision& c) override {
        ++enters;
        last = c;
        log.push_back("enter " + c.gameObject().name);
    }
    void OnCollisionStay(const engine::Collision& c) override {
        ++stays;
        last = c;
    }
    void OnCollisionExit(const engine::Collision& c) override {
        ++exits;
        last = c;
        log.push_back("exit " + c.gameObject().name);
    }
    void OnTriggerEnter(engine::Collider& other) override {
        ++triggerEnters;
        lastTrigger = &other;
        log.push_back("trigger-enter " + other.gameObject().name);
    }
    void OnTriggerStay(engine::Collider& other) override { ++triggerStays; }
    void OnTriggerExit(engine::Collider& other) override {
        ++triggerExits;
        log.push_back("trigger-exit " + other.gameObject().name);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    platform::HeadlessBackend backend;
    engine::Engine engine{{.backend = &backend}};
    engine::Scene& scene = engine.scene();
    engine::PhysicsWorld& world = engine.physics();

    void SetUp() override { scene.FinishLoading(); }

    /// Runs `n` frames; each takes one fixed step of 1/60 s.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame();
    }

    /// A dynamic ball of `diameter` world units (a unit circle scaled, as the
    /// game's objects are).
    engine::GameObject& Ball(const std::string& name, engine::Vec2 position, float diameter,
                             engine::Vec2 velocity = {}, float bounciness = 0) {
        engine::GameObject& o = scene.CreateObject(name);
        o.transform().SetPosition(position);
        o.transform().SetLocalScale(diameter);
        auto& body = o.AddComponent<engine::Rigidbody>();
        body.SetVelocity(velocity);
        body.SetAngularDamping(0);
        auto& c = o.AddComponent<engine::CircleCollider>();
        c.SetBounciness(bounciness);
        c.SetFriction(0);
        return o;
    }

    /// A static box without a rigidbody.
    engine::GameObject& Box(const std::string& name, engine::Vec2 position, engine::Vec2 size,
                            bool trigger = false) {
        engine::GameObject& o = scene.CreateObject(name);
        o.transform().SetPosition(position);
        auto& c = o.AddComponent<engine::BoxCollider>();
        c.SetSize(size);
        c.SetTrigger(trigger);
        c.SetFriction(0);
        return o;
    }

    static engine::Rigidbody& BodyOf(engine::GameObject& o) {
        return *o.GetComponent<engine::Rigidbody>();
    }
};

}  // namespace physicstest
