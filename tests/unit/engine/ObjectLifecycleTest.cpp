/*
 * Pins down when the scene calls a component and when it lets go of it. Probes append their
 * callbacks to one shared list, and the tests compare that list with the exact order expected
 * after a number of frames. Creating, activating and destroying act partly at once and partly in
 * the next frame, and many checks sit just before or after Frames to tell the two apart. The last
 * tests cover prefabs, weak references, delayed destruction and transforms.
 */
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "support/EngineFixture.h"

namespace {
// Shared by all probes, so the order between different components can be checked too. The fixture
// clears it before each test.
std::vector<std::string> calls;

struct Probe : Component {
    std::string id;
    explicit Probe(std::string i = "p") : id(std::move(i)) {}
    void Awake() override { calls.push_back(id + ".Awake"); }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void Start() override { calls.push_back(id + ".Start"); }
    void Update() override { calls.push_back(id + ".Update"); }
    void LateUpdate() override { calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

// Records a call made on a component already freed, which the scene must never make.
std::set<const void*> liveTracked;
int freedCalls = 0;
// Its constructor and destructor keep liveTracked in step with the instances that exist, so the
// set also tells how many have really been freed.
struct Tracked : Probe {
    explicit Tracked(std::string i) : Probe(std::move(i)) { liveTracked.insert(this); }
    ~Tracked() override { liveTracked.erase(this); }
    void Update() override {
        // The set is asked about the address before id is read, since a freed component's id could
        // not be relied on. The cast to void gives both branches the same type.
        liveTracked.count(this) ? calls.push_back(id + ".Update") : void(++freedCalls);
    }
    void LateUpdate() override {
        liveTracked.count(this) ? calls.push_back(id + ".LateUpdate") : void(++freedCalls);
    }
};

struct Spawner : Component {
    void Update() override {
        // Without the flag a new object would be created in each frame.
        if (!spawned) {
            spawned = true;
            Object::Create("late")->AddComponent<Probe>("late");
        }
    }
    bool spawned = false;
};
}  // namespace

class ObjectLifecycleTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        calls.clear();
    }
};

TEST_F(ObjectLifecycleTest, CallbacksRunInLifecycleOrder) {
    Object* o = Object::Create("o");
    o->AddComponent<Probe>();
    Frames(1);
    o->SetActive(false);
    o->SetActive(true);
    Object::Destroy(o);
    // Destroy takes the object out of play at once but frees it during the next frame, so the
    // pointer can still be read here.
    EXPECT_FALSE(o->ActiveInHierarchy());
    Frames(1);
    // Turning the object off and on repeats OnDisable and OnEnable but not Awake or Start. Destroy
    // adds a last OnDisable before OnDestroy.
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update",
                                               "p.LateUpdate", "p.OnDisable", "p.OnEnable",
                                               "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(ObjectLifecycleTest, ObjectCreatedDuringUpdateStartsOnTheNextFrame) {
    Object::Create("spawner")->AddComponent<Spawner>();
    Frames(1);
    // Awake and OnEnable run while the component is being added. Start and Update wait, even
    // though the frame's update pass is still going on.
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    Frames(1);
    EXPECT_EQ(calls[2], "late.Start");
    EXPECT_EQ(calls[3], "late.Update");
}

TEST_F(ObjectLifecycleTest,
       ComponentsWaitingInactiveOrDisabledStartOnceThenRunWhenTheyBecomeActive) {
    // Each waits several frames out of play, then comes in by a different path.
    Object* parent = Object::Create("parent");
    parent->SetActive(false);
    Object* child = Object::Create("child", parent);
    child->AddComponent<Probe>("child");
    Object* own = Object::Create("own");
    own->SetActive(false);
    own->AddComponent<Probe>("own");
    auto* off = Object::Create("off")->AddComponent<Probe>("off");
    // This object was active when the component was added, so the component has already woken and
    // been enabled. It is switched off before its first Start.
    off->SetEnabled(false);
    Frames(3);
    // Nothing comes from child or own, because Awake itself waits until the object is active in
    // the hierarchy.
    EXPECT_EQ(calls, (std::vector<std::string>{"off.Awake", "off.OnEnable", "off.OnDisable"}));
    calls.clear();
    parent->SetActive(true);
    own->SetActive(true);
    off->SetEnabled(true);
    Frames(1);
    // Awake and OnEnable come straight from the three calls above, in their order. The frame then
    // runs Start, Update and LateUpdate as separate passes over all components.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"child.Awake", "child.OnEnable", "own.Awake",
                                        "own.OnEnable", "off.OnEnable", "child.Start", "own.Start",
                                        "off.Start", "child.Update", "own.Update", "off.Update",
                                        "child.LateUpdate", "own.LateUpdate", "off.LateUpdate"}));
    // Turned off and on again, a started component does not start twice.
    calls.clear();
    own->SetActive(false);
    Frames(1);
    own->SetActive(true);
    Frames(1);
    // On its return own runs between child and off again, so being switched off does not cost a
    // component its place in the order.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "own.OnDisable", "child.Update", "off.Update", "child.LateUpdate",
                         "off.LateUpdate", "own.OnEnable", "child.Update", "own.Update",
                         "off.Update", "child.LateUpdate", "own.LateUpdate", "off.LateUpdate"}));
}

TEST_F(ObjectLifecycleTest, DestroysSpreadOverFramesLeaveTheOthersRunningInTheirOrder) {
    // Enough objects that the scene's lists are closed up more than once on the way.
    std::vector<Object*> all;
    freedCalls = 0;
    for (int i = 0; i < 40; ++i) {
        all.push_back(Object::Create("o" + std::to_string(i)));
        all.back()->AddComponent<Tracked>(std::to_string(i));
    }
    Scene* scene = SceneManager::ActiveScene();
    // Taken after the 40 objects exist, so the later counts are this number less those destroyed
    // and plus those added.
    const int before = scene->ObjectCount();
    const size_t roots = scene->RootObjects().size();
    std::vector<std::string> expected;
    for (int frame = 0; frame < 4; ++frame) {
        // Every other remaining object goes, the last one of all stays; a live object also
        // loses two of its three components in the same frame.
        std::vector<Object*> kept;
        for (size_t i = 0; i < all.size(); ++i) {
            // Even positions go unless they are the last, so the four rounds leave 20, 10, 5 and
            // then 3 objects: 37 destroyed in all.
            if (i % 2 == 0 && i + 1 < all.size())
                Object::Destroy(all[i]);
            else
                kept.push_back(all[i]);
        }
        all = kept;
        Frames(1);
    }
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(scene->ObjectCount(), before - 37);
    Object* host = all[0];
    auto* a = host->AddComponent<Tracked>("a");
    auto* b = host->AddComponent<Tracked>("b");
    Frames(1);
    // Destroys single components while their object lives on, so the scene has to drop them from
    // its lists without the object going too.
    Object::Destroy(a);
    Object::Destroy(b);
    Frames(1);
    EXPECT_EQ(host->GetComponents<Tracked>().size(), 1u);
    // One tracked component is left on each of the 3 objects, which shows that the destructors of
    // all the others have run.
    EXPECT_EQ(liveTracked.size(), 3u);
    // Newcomers take the freed memory: a list still naming a freed component would call one
    // of them twice.
    for (int i = 0; i < 40; ++i)
        all.push_back(Object::Create("n")),
            all.back()->AddComponent<Tracked>("n" + std::to_string(i));
    Frames(1);
    // The frame before this one contains the newcomers' Start calls, so the list is emptied and a
    // frame with nothing but updates is recorded.
    calls.clear();
    Frames(1);
    // The survivors come first and the newcomers after them in order of creation: 43 Update calls,
    // then 43 LateUpdate calls.
    for (Object* o : all) expected.push_back(o->GetComponent<Tracked>()->id + ".Update");
    for (Object* o : all) expected.push_back(o->GetComponent<Tracked>()->id + ".LateUpdate");
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(scene->ObjectCount(), before - 37 + 40);
    EXPECT_EQ(scene->RootObjects().size(), roots - 37 + 40);
    EXPECT_EQ(freedCalls, 0);
}

TEST_F(ObjectLifecycleTest, TemplateIsFilledBeforeAnyAwakeAndChildrenAreFoundByPath) {
    // The function fills the new root before anything wakes. Outside a prefab, adding a component
    // to an active object would call Awake at once, so "built" coming first shows that the calls
    // are held back.
    Prefab prefab{"Enemy", [](Object& root) {
                      root.AddComponent<Probe>("root");
                      Object* body = Object::Create("Body", &root);
                      Object::Create("HealthBar", body)->AddComponent<Probe>("bar");
                      calls.push_back("built");
                  }};
    Object* e = Object::Instantiate(prefab, nullptr, {3.0f, 4.0f});
    // Root wakes before the objects below it, with Awake and OnEnable paired for each component.
    // Body has no component and so leaves no trace.
    EXPECT_EQ(calls, (std::vector<std::string>{"built", "root.Awake", "root.OnEnable", "bar.Awake",
                                               "bar.OnEnable"}));
    Object* bar = e->FindChild("Body/HealthBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Path(), "Enemy/Body/HealthBar");
    // The position goes to the root, and the children have no offset of their own, so the bar ends
    // up at the same point.
    EXPECT_EQ(bar->transform.Position(), (Vec2{3.0f, 4.0f}));
    EXPECT_EQ(e->FindChild("Body/Nope"), nullptr);
}

TEST_F(ObjectLifecycleTest, WeakRefResolvesToNullOnceDestroyedAndChildrenGoWithTheParent) {
    Object* parent = Object::Create("parent");
    Object* child = Object::Create("child", parent);
    auto* probe = child->AddComponent<Probe>("c");
    Ref<Object> childRef(child);
    Ref<Probe> probeRef(probe);
    EXPECT_EQ(childRef.Get(), child);
    Object::Destroy(parent);
    // The references turn null as soon as the parent is destroyed, before the frame that frees the
    // child and calls its OnDestroy.
    EXPECT_EQ(childRef.Get(), nullptr);
    EXPECT_EQ(probeRef.Get(), nullptr);
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveScene()->ObjectCount(), 0);
    EXPECT_EQ(calls.back(), "c.OnDestroy");
}

TEST_F(ObjectLifecycleTest, DelayedDestroyWaitsForGameTime) {
    Object* o = Object::Create("o");
    Ref<Object> ref(o);
    Object::Destroy(o, 0.5f);
    // Half a second is 30 frames. Checking after 29 and after 31 keeps rounding on the thirtieth
    // out of the result.
    Frames(29);
    EXPECT_TRUE(ref);
    Frames(2);
    EXPECT_FALSE(ref);
}

TEST_F(ObjectLifecycleTest, TransformComposesParentScaleRotationAndMirroring) {
    Object* parent = Object::Create("parent");
    parent->transform.localPosition = {10, 0};
    parent->transform.localScale = {-2, 2};
    Object* child = Object::Create("child", parent);
    child->transform.localPosition = {1, 1};
    // Scale applies before the parent's position: (10 + 1 * -2, 0 + 1 * 2) = (8, 2). The negative
    // x scale also flips the child's right axis.
    EXPECT_EQ(child->transform.Position(), (Vec2{8, 2}));
    EXPECT_EQ(child->transform.Right(), (Vec2{-1, 0}));
    child->transform.localRotation = 30;  // under a mirror the axis mirrors: (-cos, sin)
    EXPECT_NEAR(child->transform.Right().x, -0.8660254f, 1e-5);
    EXPECT_NEAR(child->transform.Right().y, 0.5f, 1e-5);
    child->transform.localRotation = 0;
    parent->transform.localScale = {1, 1};
    parent->transform.localRotation = 90;
    // A turn of 90 degrees takes the local (1, 1) to (-1, 1), and adding the parent's (10, 0)
    // gives (9, 1).
    Vec2 p = child->transform.Position();
    EXPECT_NEAR(p.x, 9.0f, 1e-5);
    EXPECT_NEAR(p.y, 1.0f, 1e-5);
    // Setting a world position has to work back through the parent's turn and offset to a local
    // one, and reading it again checks that round trip.
    child->transform.SetPosition({0, 0});
    EXPECT_NEAR(child->transform.Position().x, 0.0f, 1e-5);
}
