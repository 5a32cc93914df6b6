/*
 * Exercises the root object from creation to deletion, and the binding of names to devices and
 * controls through it. Commands held by a setting fill the factory's bindings, Apply runs them and
 * refreshes the current catalog, and Read carries published samples into the controls and from
 * there into the evaluators. The root is one shared instance, so the fixture deletes it before and
 * after each test. Order matters when binding: a control command finds its device by the name an
 * earlier device command gave it.
 */
#include "InputFixture.h"

#include <input/InputPlatform.h>

namespace input::test {
namespace {

using InputRootTest = InputTest;

TEST_F(InputRootTest, CreateInstanceMakesOneInitialisedRoot)
{
    EXPECT_FALSE(CInput::IsCreated());
    // The window is checked as an address, so a local int is enough to stand for it.
    int window = 0;
    CInput::CreateInstance(&window);
    ASSERT_TRUE(CInput::IsCreated());
    TestInput& root = *TestInput::Get();
    EXPECT_EQ(root.GetWindow(), &window);
    ASSERT_NE(root.m_data, nullptr);
    EXPECT_EQ(root.m_setting, root.m_data->GetSetting("Default"));
    EXPECT_EQ(root.m_catalog, root.m_data->GetCatalog("Default"));
    EXPECT_NE(root.m_errorCategory, 0u);
    EXPECT_EQ(root.Factory()->m_devices.size(), 3u);

    // A second call keeps the first object as it is.
    root.m_catalog->CreateEvaluator(kInputEvaluatorNot, 0, "kept");
    CInput::CreateInstance(nullptr);
    EXPECT_EQ(CInput::Instance, &root);
    // The evaluator added above makes a rebuild visible: a fresh catalog would hold none, so a
    // count of 1 shows that the data survived along with the object.
    EXPECT_EQ(root.m_catalog->Evaluators().size(), 1u);

    CInput::DeleteInstance();
    EXPECT_FALSE(CInput::IsCreated());
    CInput::DeleteInstance(); // nothing left: nothing happens
}

TEST_F(InputRootTest, ASecondInitializeStartsFromACleanDefaultSettingAndCatalog)
{
    TestInput& root = Root();
    BindStandard();
    root.m_catalog->CreateEvaluator(kInputEvaluatorNot, 0, "gone");
    root.m_data->CreateCatalog("Other");
    // Initialize runs on the live object, so root stays usable, but what it points to is replaced.
    // The checks below therefore fetch setting, catalog and factory again through root.
    ASSERT_TRUE(root.Initialize());
    EXPECT_TRUE(root.m_setting->m_commands.empty());
    EXPECT_TRUE(root.m_catalog->Evaluators().empty());
    EXPECT_EQ(root.m_data->GetCatalog("Other"), nullptr);
    // The factory was made anew, with nothing bound.
    EXPECT_EQ(root.m_factory->GetControl("Mouse1"), nullptr);
}

TEST_F(InputRootTest, ReadWhilePausedChangesNothing)
{
    TestInput& root = Root();
    BindStandard();
    auto* binding = Binding("Mouse1");
    Mouse().Publish({0, 0, 0, 0, 0});
    root.Read(10);
    ASSERT_EQ(binding->m_value, -1.0f);
    root.Pause();
    Mouse().Publish({1, 0, 0, 0, 0});
    root.Read(20);
    // A released button reads -1 and a pressed one 1. The control itself still shows -1 here, so
    // the pause holds back the device samples as well as the evaluators.
    EXPECT_EQ(Mouse().m_controls[0]->Value(), -1.0f);
    EXPECT_EQ(binding->m_time, 10u);
    root.Resume();
    // Nothing is published after the pause: the sample sent during it is still waiting, and this
    // read picks it up.
    root.Read(30);
    EXPECT_EQ(binding->m_value, 1.0f);

    // Without a current catalog only the controls move.
    root.SetCurrentCatalog("Missing");
    EXPECT_EQ(root.m_catalog, nullptr);
    Mouse().Publish({0, 0, 0, 0, 0});
    root.Read(40);
    EXPECT_EQ(Mouse().m_controls[0]->Value(), -1.0f);
    // The binding still belongs to the "Default" catalog, which the data set keeps although it is
    // no longer current. It is therefore alive but not evaluated, and its time stays at the read
    // of 30.
    EXPECT_EQ(binding->m_time, 30u);
}

TEST_F(InputRootTest, CommandsBindByCodeAndByNameSkippingWhatIsBound)
{
    Root();
    BindStandard();
    CInputFactory& factory = Factory();
    EXPECT_EQ(factory.FindDevice("Mouse"), &Mouse());
    // Three commands of the same button code took the three buttons in order.
    EXPECT_EQ(factory.GetControl("Mouse1"), Mouse().m_controls[0]);
    EXPECT_EQ(factory.GetControl("Mouse2"), Mouse().m_controls[1]);
    EXPECT_EQ(factory.GetControl("Mouse3"), Mouse().m_controls[2]);
    EXPECT_EQ(factory.GetControl("INPUT_ESCAPE")->m_name, "Escape");

    // The ID commands match by the device's or control's own name, where the Data commands match
    // by type or code.
    CInputCommandDeviceID joystick("Stick", "Joystick0");
    EXPECT_TRUE(joystick.Execute(false));
    EXPECT_EQ(factory.FindDevice("Stick"), &Joystick());
    CInputCommandControlID trigger("Fire", "Stick", "Trigger");
    EXPECT_TRUE(trigger.Execute(false));
    EXPECT_EQ(factory.GetControl("Fire"), Joystick().m_controls[2]);
    EXPECT_EQ(trigger.m_type, uint32_t(kInputCommandControlID));

    // A name already bound counts as done without force...
    CInputCommandControlData other("Fire", "Stick", kInputControlAbsoluteAxis);
    EXPECT_TRUE(other.Execute(false));
    EXPECT_EQ(factory.GetControl("Fire"), Joystick().m_controls[2]);
    // ...and is bound anew with it.
    EXPECT_TRUE(other.Execute(true));
    EXPECT_EQ(factory.GetControl("Fire"), Joystick().m_controls[0]);
    // Rebinding moves the name instead of adding a second one, so the trigger that held "Fire" is
    // given up.
    EXPECT_FALSE(Joystick().IsActive(Joystick().m_controls[2]));

    // A device bound with force goes through its deactivation: its controls
    // are free again.
    CInputCommandDeviceData rebind("Stick", kInputDeviceJoystick);
    EXPECT_TRUE(rebind.Execute(true));
    EXPECT_EQ(factory.GetControl("Fire"), nullptr);
    EXPECT_EQ(factory.FindDevice("Stick"), &Joystick());

    // Nothing free matches: false.
    CInputCommandDeviceData secondMouse("Mouse2nd", kInputDeviceMouse);
    // The script has a single mouse and it is already bound as "Mouse"; a bound device is not
    // offered again under another name.
    EXPECT_FALSE(secondMouse.Execute(false));
    // Mouse1 to Mouse3 have used up the three scripted buttons, so a fourth command with the same
    // code has nothing left to take.
    CInputCommandControlData fourthButton("Mouse4", "Mouse", kInputControlButton);
    EXPECT_FALSE(fourthButton.Execute(false));
    CInputCommandControlID noDevice("X", "NoSuchDevice", "X");
    EXPECT_FALSE(noDevice.Execute(false));

    // Null names are kept as empty texts.
    CInputCommandDeviceID empty(nullptr, nullptr);
    EXPECT_EQ(empty.m_referenceName, "");
    EXPECT_EQ(empty.m_deviceName, "");
}

TEST_F(InputRootTest, AVirtualKeyBindsTheKeyItMapsTo)
{
    Root();
    BindStandard();
    CInputCommandControlData space("Jump", "Keyboard", kInputVirtualKeyFlag | 0x20);
    EXPECT_TRUE(space.Execute(false));
    // The flag marks 0x20 as a virtual key, which has to be translated before the lookup: the
    // scripted Space key is listed under code 0x39, not 0x20.
    EXPECT_EQ(Factory().GetControl("Jump")->m_name, "Space");
    // A key the system does not map finds no control.
    CInputCommandControlData unmapped("None", "Keyboard", kInputVirtualKeyFlag | 0x7F);
    EXPECT_FALSE(unmapped.Execute(false));
}

TEST_F(InputRootTest, ApplyRunsEveryCommandAndLetsTheCatalogSettle)
{
    TestInput& root = Root();
    CInputSetting& setting = *root.m_setting;
    setting.m_commands.push_back(new CInputCommandDeviceData("Mouse", kInputDeviceMouse));
    setting.m_commands.push_back(new CInputCommandControlData("Lost", "NoDevice", kInputControlButton));
    setting.m_commands.push_back(new CInputCommandControlData("Mouse1", "Mouse", kInputControlButton));
    auto* binding = Create<CInputEvaluatorBinding>(kInputEvaluatorBinding);
    // Only the name is set, not the control, so the binding depends on Apply to look the control
    // up.
    binding->SetControlName("Mouse1");

    // A failing command does not stop the ones after it.
    EXPECT_FALSE(setting.Apply(false));
    EXPECT_EQ(Factory().GetControl("Mouse1"), Mouse().m_controls[0]);
    // The catalog was refreshed and evaluated twice at time 0.
    EXPECT_EQ(binding->GetControl(), Mouse().m_controls[0]);
    EXPECT_TRUE(binding->m_active);
    // The first evaluation turns the binding from inactive to active, which counts as a change.
    // The second finds the same state and clears the flag, so applying a setting leaves no change
    // behind for the next frame to react to.
    EXPECT_FALSE(binding->m_changed);
    EXPECT_EQ(binding->m_previousTime, 0u);

    // Applied again without deactivating: the bindings stand.
    delete setting.m_commands[1];
    setting.m_commands.erase(setting.m_commands.begin() + 1);
    EXPECT_TRUE(setting.Apply(false));
    // One device and one control: running the same commands twice adds no duplicate entries.
    EXPECT_EQ(Factory().m_activeDevices.size(), 1u);
    EXPECT_EQ(Mouse().m_activeControls.size(), 1u);

    // With deactivation everything is bound anew from a clean state.
    Factory().Activate(&Keyboard(), "Keyboard");
    EXPECT_TRUE(setting.Apply(true));
    EXPECT_EQ(Factory().FindDevice("Keyboard"), nullptr);
    EXPECT_EQ(Factory().GetControl("Mouse1"), Mouse().m_controls[0]);
}

TEST_F(InputRootTest, GatherRecordsTheBindingsAsIdentifierCommands)
{
    // BindStandard creates the root itself if there is none, so no separate call to Root is
    // needed.
    BindStandard();
    CInputSetting gathered;
    // This stale command must not show up in the listing, which proves that Gather(true) empties
    // the setting first.
    gathered.m_commands.push_back(new CInputCommandDeviceData("Old", 99));
    gathered.Gather(true);
    // Devices in device order, then controls in control order.
    std::vector<std::string> listing;
    for (const CInputCommand* command : gathered.m_commands) {
        std::string line = std::to_string(command->m_type) + " " + command->m_referenceName.c_str();
        if (command->m_type == kInputCommandDeviceID)
            line += std::string(" ") + static_cast<const CInputCommandDeviceID*>(command)->m_deviceName.c_str();
        else {
            // Gather writes ID commands, so whatever is not a device ID can be cast to a control
            // ID.
            const auto* control = static_cast<const CInputCommandControlID*>(command);
            line += std::string(" ") + control->m_deviceReference.c_str() + " " + control->m_controlName.c_str();
        }
        listing.push_back(line);
    }
    // Each line is the command type, the bound name, then the names it refers to. "33 Mouse2 Mouse
    // Button1" is a control command (33) binding Mouse2 to Button1 of the device bound as Mouse.
    // The bindings were made by code yet come back by name, and unbound controls such as Y or
    // Return are absent.
    const std::vector<std::string> expected = {
        "17 Mouse Mouse0",       "17 Keyboard Keyboard0", "33 Mouse1 Mouse Button0", "33 Mouse2 Mouse Button1",
        "33 Mouse3 Mouse Button2", "33 MouseX Mouse X",     "33 KeyA Keyboard A",      "33 INPUT_ESCAPE Keyboard Escape",
    };
    EXPECT_EQ(listing, expected);

    // The gathered setting binds the same after a clean start.
    Factory().DeactivateAll();
    EXPECT_TRUE(gathered.Apply(false));
    // Escape has index 1 because it precedes the unusable control that the keyboard drops; Return
    // and Space would be shifted down by one.
    EXPECT_EQ(Factory().GetControl("INPUT_ESCAPE"), Keyboard().m_controls[1]);
    EXPECT_EQ(Factory().GetControl("Mouse3"), Mouse().m_controls[2]);

    // Gather without clearing appends; Clear empties.
    const std::size_t count = gathered.m_commands.size();
    gathered.Gather(false);
    // Two devices and six controls make 8 commands, so the second gathering brings the list to 16.
    EXPECT_EQ(gathered.m_commands.size(), 2 * count);
    gathered.Clear();
    EXPECT_TRUE(gathered.m_commands.empty());
}

TEST_F(InputRootTest, SettingsAndDataSetsMergeByName)
{
    // Both data sets are local and work without a root.
    CInputData data;
    CInputData other;
    CInputSetting* mine = data.CreateSetting("Default");
    EXPECT_EQ(data.CreateSetting("Default"), mine);
    mine->m_commands.push_back(new CInputCommandDeviceData("A", 1));
    CInputSetting* theirs = other.CreateSetting("Default");
    auto* moved = new CInputCommandDeviceData("B", 2);
    theirs->m_commands.push_back(moved);
    CInputSetting* extra = other.CreateSetting("Extra");
    CInputCatalog* catalog = other.CreateCatalog("Menu");
    CInputEvaluator* evaluator = catalog->CreateEvaluator(kInputEvaluatorNot, 0, "x");
    CInputCatalog* sameCatalog = data.CreateCatalog("Menu");
    EXPECT_EQ(data.CreateSetting(nullptr), nullptr);

    data.Merge(other);
    EXPECT_TRUE(other.m_settings.empty());
    EXPECT_TRUE(other.m_catalogs.empty());
    ASSERT_EQ(mine->m_commands.size(), 2u);
    // The same pointer is found in the target, so commands are handed over and not copied. The
    // receiving setting's own commands stay in front.
    EXPECT_EQ(mine->m_commands[1], moved);
    EXPECT_EQ(data.GetSetting("Extra"), extra);
    EXPECT_STREQ(data.GetReferenceName(extra), "Extra");
    EXPECT_EQ(data.GetCatalog("Menu"), sameCatalog);
    ASSERT_EQ(sameCatalog->Evaluators().size(), 1u);
    EXPECT_EQ(sameCatalog->Evaluators()[0], evaluator);
    // Its evaluator went to the "Menu" catalog that data already had, so this catalog joined
    // neither set under a name. The pointer serves here just as a lookup key.
    EXPECT_EQ(data.GetReferenceName(catalog), nullptr);
    EXPECT_EQ(data.GetSetting("default"), nullptr); // exact names
}

TEST_F(InputRootTest, CurrentSettingAndCatalogAreLookedUpByExactName)
{
    TestInput& root = Root();
    CInputSetting* menu = root.m_data->CreateSetting("Menu");
    CInputCatalog* catalog = root.m_data->CreateCatalog("Menu");
    root.SetCurrentSetting("Menu");
    root.SetCurrentCatalog("Menu");
    EXPECT_EQ(root.m_setting, menu);
    EXPECT_EQ(root.m_catalog, catalog);
    // A failed lookup does not leave the previous choice in place: the wrong case and the null
    // name both reset the current pointer to null.
    root.SetCurrentSetting("menu");
    root.SetCurrentCatalog(nullptr);
    EXPECT_EQ(root.m_setting, nullptr);
    EXPECT_EQ(root.m_catalog, nullptr);
}

} // namespace
} // namespace input::test
