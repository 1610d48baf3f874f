/*
 * Checks the scene's object tree: transforms through parents, the order of component hooks,
 * activation and destruction. Probe components write each hook they receive into one journal
 * shared by the fixture, so a single comparison proves both which hooks ran and in what order
 * across objects. Tests clear the journal before the step they are about. Destruction and Start
 * wait for a frame, so RunFrame has to come between the cause and the check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene.h"
#include "platform/headless/headless_backend.h"

namespace {

using engine::Vec2;

// Records every hook it receives into a shared journal.
struct Probe : engine::Component {
    std::vector<std::string>* journal;
    std::string tag;
    // The tag goes in front of each entry, so "1:Awake" and "2:Awake" stay distinct in the shared
    // journal.
    Probe(std::vector<std::string>* j, std::string t) : journal(j), tag(std::move(t)) {}
    void Awake() override { journal->push_back(tag + ":Awake"); }
    void OnEnable() override { journal->push_back(tag + ":OnEnable"); }
    void Start() override { journal->push_back(tag + ":Start"); }
    void Update() override { journal->push_back(tag + ":Update"); }
    void OnDisable() override { journal->push_back(tag + ":OnDisable"); }
    void OnDestroy() override { journal->push_back(tag + ":OnDestroy"); }
};

// A tolerance is needed because rotation and division by scale leave rounding errors in floats.
void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

class ObjectModel : public ::testing::Test {
protected:
    std::vector<std::string> journal;  // outlives the engine: OnDestroy hooks write to it
    platform::HeadlessBackend backend;
    engine::Engine engine{{.backend = &backend}};
    engine::Scene& scene = engine.scene();
};

TEST_F(ObjectModel, WorldTransformFollowsParentPositionRotationAndScale) {
    auto& parent = scene.CreateObject("parent");
    parent.transform().SetLocalPosition({100, 50});
    parent.transform().SetLocalRotation(90);
    parent.transform().SetLocalScale(2);
    auto& child = scene.CreateObject("child", &parent.transform());
    child.transform().SetLocalPosition({10, 0});

    // Rotated a quarter turn and doubled: local +x becomes world +y, twice as far.
    ExpectNear(child.transform().position(), {100, 70});
    EXPECT_FLOAT_EQ(child.transform().rotation(), 90);
    ExpectNear(child.transform().lossyScale(), {2, 2});
    // The way back: minus the parent's position gives (0, 20), turned back (20, 0), halved (10,
    // 0).
    ExpectNear(parent.transform().InverseTransformPoint({100, 70}), {10, 0});

    // SetPosition takes world coordinates, so the local position has to be worked out through the
    // parent; here it comes to (-25, 50).
    child.transform().SetPosition({0, 0});
    ExpectNear(child.transform().position(), {0, 0});
}

TEST_F(ObjectModel, ReparentingKeepsWorldPoseOrLocalValues) {
    auto& a = scene.CreateObject("a");
    a.transform().SetLocalPosition({10, 10});
    a.transform().SetLocalScale(0.5f);
    auto& b = scene.CreateObject("b");
    b.transform().SetLocalPosition({20, 0});

    // With true the world pose stays and the local values change: under a at (10, 10) and scale
    // 0.5, b gets local position (20, -20) and local scale 2.
    b.transform().SetParent(&a.transform(), true);
    ExpectNear(b.transform().position(), {20, 0});
    ExpectNear(b.transform().lossyScale(), {1, 1});

    auto& c = scene.CreateObject("c");
    c.transform().SetLocalPosition({2, 2});
    // With false the local values stay and the world pose changes: 10 + 2 * 0.5 = 11 on each axis.
    c.transform().SetParent(&a.transform(), false);
    ExpectNear(c.transform().localPosition(), {2, 2});
    ExpectNear(c.transform().position(), {11, 11});
    // Find accepts a path of names from parent to child.
    EXPECT_EQ(scene.Find("a/c"), &c);
}

TEST_F(ObjectModel, LoadingWakesInCreationOrderAndStartPrecedesFirstUpdate) {
    scene.CreateObject("one").AddComponent<Probe>(&journal, "1");
    scene.CreateObject("two").AddComponent<Probe>(&journal, "2");
    EXPECT_TRUE(journal.empty()) << "nothing wakes while the scene loads";
    scene.FinishLoading();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"1:Awake", "1:OnEnable", "2:Awake", "2:OnEnable"}));

    journal.clear();
    engine.RunFrame();
    // Every Start comes before the first Update, so an Update may rely on what another object's
    // Start set up.
    EXPECT_EQ(journal, (std::vector<std::string>{"1:Start", "2:Start", "1:Update", "2:Update"}));
}

TEST_F(ObjectModel, DeactivatingAParentDisablesChildrenAndStopsTheirUpdates) {
    scene.FinishLoading();
    auto& parent = scene.CreateObject("p");
    auto& child = scene.CreateObject("c", &parent.transform());
    child.AddComponent<Probe>(&journal, "c");
    engine.RunFrame();
    // Drops the entries from waking and the first frame, leaving only what the switch causes.
    journal.clear();

    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // activeSelf is the object's own switch, which the parent's does not touch; that is why the
    // child comes back with the parent.
    EXPECT_TRUE(child.activeSelf());
    engine.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"c:OnDisable"}));

    journal.clear();
    parent.SetActive(true);
    engine.RunFrame();
    // Start does not run again on reactivation, so set-up that must be repeated belongs in
    // OnEnable.
    EXPECT_EQ(journal, (std::vector<std::string>{"c:OnEnable", "c:Update"}));
}

// activeInHierarchy is remembered between calls: switching an object far up
// and moving one to another parent must both reach everything below.
TEST_F(ObjectModel, ActiveInHierarchyFollowsSwitchesAboveAndMovesBetweenParents) {
    auto& root = scene.CreateObject("root");
    auto& middle = scene.CreateObject("middle", &root.transform());
    auto& leaf = scene.CreateObject("leaf", &middle.transform());
    auto& off = scene.CreateObject("off");
    off.SetActive(false);
    // Reading the answer before each switch matters: it gives the engine a remembered value that
    // the switch must then invalidate.
    ASSERT_TRUE(leaf.activeInHierarchy());

    root.SetActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    root.SetActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());

    // No switch is touched here; the new parent being off is enough to change the answer.
    leaf.transform().SetParent(&off.transform(), false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    off.SetActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());
    leaf.transform().SetParent(&middle.transform(), false);
    middle.SetActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    // The leaf has left this parent, so switching middle off must not reach it.
    EXPECT_TRUE(off.activeInHierarchy());
}

TEST_F(ObjectModel, DestroyIsDeferredAndHandlesReadNoneAfterwards) {
    scene.FinishLoading();
    auto& parent = scene.CreateObject("p");
    auto& child = scene.CreateObject("c", &parent.transform());
    Probe& probe = child.AddComponent<Probe>(&journal, "c");
    engine::Ref<Probe> ref(&probe);
    engine::Ref<engine::GameObject> childRef(&child);
    engine.RunFrame();

    // Destroy only marks the object and everything below it; the removal happens in the next
    // RunFrame.
    scene.Destroy(parent);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    EXPECT_TRUE(child.IsDestroying());
    journal.clear();
    engine.RunFrame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    // A Ref turns null when its target goes, whereas the plain references parent and child dangle
    // from here on and must not be used.
    EXPECT_EQ(ref.Get(), nullptr);
    // The child gets its hooks though only the parent was destroyed, OnDisable first, and has no
    // Update in its last frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"c:OnDisable", "c:OnDestroy"}));
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(ObjectModel, ComponentDestroyedAloneLeavesItsObject) {
    scene.FinishLoading();
    auto& object = scene.CreateObject("o");
    Probe& probe = object.AddComponent<Probe>(&journal, "x");
    engine::Ref<Probe> ref(&probe);
    // Given a component instead of an object, Destroy takes only that component, again at the next
    // frame.
    scene.Destroy(probe);
    engine.RunFrame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(scene.Find("o"), &object);
}

}  // namespace
