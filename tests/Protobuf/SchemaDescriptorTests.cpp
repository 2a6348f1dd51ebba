// The schema as the generated descriptors describe it: the file, every
// enumeration with its wrapper messages, the field tables of the other
// messages, the unpacked repeated fields and the exporter's fields.
#include "PropertyTypes.pb.h"
#include "WireBytes.h"

#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ZP = Vantor::ZelProperties;
using google::protobuf::Descriptor;
using google::protobuf::EnumDescriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;

namespace
{
// Reaches the file through one generated message; the int32 wrapper is merely the entry point. The
// descriptors belong to the generated pool, which lasts as long as the program, so the reference
// stays valid.
const FileDescriptor& schemaFile()
{
    return *ZP::ZelProperty_Int32::descriptor()->file();
}

// States which wrapper messages an enumeration has. There is no value for an array wrapper without
// a value wrapper, so a schema with that combination cannot be described by the table.
enum class Wrappers
{
    none,
    valueOnly,
    valueAndArray
};

// One line of the table below, which drives both the wrapper test and the expected set of unpacked
// fields. Adding an enumeration to the schema means adding a row here and adjusting the totals in
// the tests.
struct EnumerationRow
{
    // The bare enumeration name. The tests put "ZelProperty_" or "ZelPropertyEnumArray_" in front
    // of it to find the wrappers.
    const char* name;
    // Counts the declared enumerators, which is not the highest number plus one: DisplayAs has 168
    // of them, yet DisplayAsNullableBool is 171. Count entries such as NumMeterPluginDataTypes are
    // included.
    int enumerators;
    Wrappers wrappers;
};

// Every enumeration of the schema, with its number of enumerators and the wrapper messages it has.
const std::vector<EnumerationRow> enumerations{
    {"GuiMeterGroup", 12, Wrappers::valueOnly},
    {"ChannelStripMeterType", 8, Wrappers::none},
    {"BusCompMeterType", 1, Wrappers::valueOnly},
    {"UsbAudioDeviceMeterType", 3, Wrappers::none},
    {"MeterPluginDataType", 29, Wrappers::valueOnly},

    {"InputValidity", 3, Wrappers::valueOnly},
    {"OutputValidity", 3, Wrappers::valueOnly},
    {"LedStatus", 8, Wrappers::valueOnly},
    {"LedColourType", 15, Wrappers::valueAndArray},
    {"GlobalBrightnessType", 5, Wrappers::valueAndArray},
    {"UpdaterState", 6, Wrappers::valueOnly},
    {"VantorOrvoButtonGuiPageOption", 8, Wrappers::valueAndArray},
    {"TileObjectDisplayMode", 3, Wrappers::valueAndArray},
    {"TileType", 32, Wrappers::valueOnly},
    {"DisplayAs", 168, Wrappers::valueOnly},

    {"ChanStripsWidthMode", 4, Wrappers::valueAndArray},
    {"Duvavevu32cCompMode", 4, Wrappers::valueAndArray},
    {"Duvavevu32cRouting", 7, Wrappers::valueOnly},
    {"PluginHeritageEEqColour", 4, Wrappers::valueAndArray},
    {"PluginMeterChannelFormat", 27, Wrappers::valueOnly},

    {"DawType", 15, Wrappers::valueAndArray},
    {"ConfiguredDawInstance", 4, Wrappers::valueAndArray},
    {"FaderSelDawChanRange", 4, Wrappers::valueAndArray},
    {"LayerOption", 17, Wrappers::valueAndArray},
    {"LayeringTarget", 5, Wrappers::valueAndArray},
    {"SoftKeyFunctionType", 3, Wrappers::valueAndArray},
    {"UserKeyAssignment", 14, Wrappers::valueAndArray},
    {"AssignerRegularity", 155, Wrappers::valueOnly},

    {"MeterPluginOrvoView", 5, Wrappers::valueAndArray},
    {"MeterPluginAnalogueMetersMode", 3, Wrappers::valueAndArray},
    {"MeterPluginAnalogueMetersVUOffset", 4, Wrappers::valueAndArray},
    {"MeterPluginAnalogueMetersDualFormat", 4, Wrappers::valueAndArray},
    {"MeterPluginAnalogueMetersPeakHold", 4, Wrappers::valueAndArray},
    {"MeterPluginDigitalMetersType", 8, Wrappers::valueAndArray},
    {"MeterPluginDigitalMetersPeakHold", 6, Wrappers::valueAndArray},
    {"MeterPluginLissajousFadeTime", 8, Wrappers::valueAndArray},
    {"MeterPluginAnalysisSource", 20, Wrappers::valueAndArray},

    {"MeterPluginRtaAveraging", 6, Wrappers::valueAndArray},
    {"MeterPluginRtaPeakHold", 9, Wrappers::valueAndArray},
    {"MeterPluginRtaScaleBottom", 13, Wrappers::valueAndArray},
    {"MeterPluginRtaScaleTop", 13, Wrappers::valueAndArray},
    {"MeterPluginRtaSelectedBand", 33, Wrappers::valueAndArray},
    {"MeterPluginRtaWeighting", 4, Wrappers::valueAndArray},
    {"DededIdaChannelFormat", 27, Wrappers::valueAndArray},
    {"DededIdaLoudnessGateMode", 3, Wrappers::valueAndArray},
    {"DededIdaLoudnessMeterScaleRange", 3, Wrappers::valueAndArray},
    {"DededIdaLoudnessOperation", 5, Wrappers::valueAndArray},

    {"DigitalIOMedium", 2, Wrappers::valueAndArray},
    {"HeadphoneGainMode", 3, Wrappers::valueAndArray},
    {"MicGainSetting", 3, Wrappers::valueAndArray},
    {"OperatingLevel", 2, Wrappers::valueAndArray},
    {"OutputSource", 21, Wrappers::valueAndArray},
    {"SampleRate", 10, Wrappers::valueAndArray},
    {"SyncSource", 13, Wrappers::valueAndArray},
    {"UsbSendSource", 4, Wrappers::valueAndArray},
};

/** The one field m_value = 1 a wrapper must have, or null when the shape is wrong. */
const FieldDescriptor* wrapperField(const Descriptor& message)
{
    // The count is checked first because field(0) does not exist in an empty message.
    if (message.field_count() != 1)
        return nullptr;

    const auto* field = message.field(0);
    // A wrong name or number gives null as well, so callers have to assert the result before using
    // it. Whether the field is repeated and which type it has is left to them, since that differs
    // between the two wrapper kinds.
    return field->name() == "m_value" && field->number() == 1 ? field : nullptr;
}
} // namespace

TEST(SchemaDescriptor, FileHoldsOnePackageOfMessagesAndEnumerationsWithoutOptions)
{
    const auto& file = schemaFile();
    EXPECT_EQ(file.name(), "PropertyTypes.proto");
    EXPECT_EQ(file.package(), "Vantor.ZelProperties");
    // Under proto3 enumerations are open and repeated scalars are packed unless told otherwise.
    // The encoding tests and the check for unpacked fields below depend on both rules.
    EXPECT_EQ(file.syntax(), FileDescriptor::SYNTAX_PROTO3);
    EXPECT_EQ(file.dependency_count(), 0);
    EXPECT_EQ(file.service_count(), 0);
    EXPECT_EQ(file.extension_count(), 0);
    // A serialised size of zero shows that no file option is set, without asking for each one by
    // name.
    EXPECT_EQ(file.options().ByteSizeLong(), 0u);

    // The 109 messages are 53 value wrappers, 41 array wrappers, the 14 messages of the field
    // tables below and the exporter.
    EXPECT_EQ(file.message_type_count(), 109);
    EXPECT_EQ(file.enum_type_count(), 55);

    // The total over the file has to agree with the enumerators column of the table, which also
    // adds up to 803. A new enumerator therefore has to be entered in both places.
    int enumerators = 0;
    for (int i = 0; i < file.enum_type_count(); ++i)
        enumerators += file.enum_type(i)->value_count();
    EXPECT_EQ(enumerators, 803);

    for (int i = 0; i < file.message_type_count(); ++i)
    {
        const auto* message = file.message_type(i);
        SCOPED_TRACE(message->name());
        EXPECT_EQ(message->nested_type_count(), 0);
        EXPECT_EQ(message->enum_type_count(), 0);
        // This also rules out proto3 fields marked optional, since each of those is represented by
        // a synthetic oneof that counts here. Single scalar fields thus have no presence of their
        // own, and a default value cannot be told from an unset one.
        EXPECT_EQ(message->oneof_decl_count(), 0);
        EXPECT_EQ(message->extension_count(), 0);
    }
}

TEST(SchemaDescriptor, EveryEnumerationHasItsEnumeratorsAndWrapperMessages)
{
    // The file test expects 55 enumerations too. With the lookup by name below, equal counts mean
    // that no enumeration is left out of the table, as long as no row is repeated.
    ASSERT_EQ(enumerations.size(), 55u);

    const auto& file = schemaFile();
    int valueWrappers = 0;
    int arrayWrappers = 0;

    for (const auto& row : enumerations)
    {
        SCOPED_TRACE(row.name);
        // A misspelt or removed name gives null, and the assertion stops the test before the
        // descriptor is used.
        const auto* enumeration = file.FindEnumTypeByName(row.name);
        ASSERT_NE(enumeration, nullptr);
        EXPECT_EQ(enumeration->value_count(), row.enumerators);

        // Numbers start at 0, none is negative and none is named twice.
        EXPECT_EQ(enumeration->value(0)->number(), 0);
        // insert reports false for a number already present, so an alias fails the check and the
        // message names the second enumerator.
        std::set<int> numbers;
        for (int i = 0; i < enumeration->value_count(); ++i)
        {
            EXPECT_GE(enumeration->value(i)->number(), 0);
            EXPECT_TRUE(numbers.insert(enumeration->value(i)->number()).second)
                << enumeration->value(i)->name();
        }

        // For LedStatus this looks up ZelProperty_LedStatus and ZelPropertyEnumArray_LedStatus.
        // Its row says valueOnly, so the second lookup has to give null.
        const auto* value = file.FindMessageTypeByName(std::string("ZelProperty_") + row.name);
        const auto* array = file.FindMessageTypeByName(std::string("ZelPropertyEnumArray_") + row.name);

        // Comparing two conditions checks absence as well as presence: a wrapper the row does not
        // announce fails just like a missing one. These are soft checks, so the blocks below still
        // test whichever wrapper was found.
        EXPECT_EQ(value != nullptr, row.wrappers != Wrappers::none);
        EXPECT_EQ(array != nullptr, row.wrappers == Wrappers::valueAndArray);

        if (value != nullptr)
        {
            ++valueWrappers;
            const auto* field = wrapperField(*value);
            ASSERT_NE(field, nullptr);
            EXPECT_FALSE(field->is_repeated());
            // Descriptors are unique within their pool, so comparing pointers is enough to prove
            // that the field has this very enumeration as its type. A field of another kind has a
            // null enum_type and fails here.
            EXPECT_EQ(field->enum_type(), enumeration);
        }

        if (array != nullptr)
        {
            ++arrayWrappers;
            const auto* field = wrapperField(*array);
            ASSERT_NE(field, nullptr);
            EXPECT_TRUE(field->is_repeated());
            EXPECT_EQ(field->enum_type(), enumeration);
        }
    }

    // Of the 55 rows two have no wrapper, which leaves 53 value wrappers; twelve of those are
    // valueOnly, which leaves 41 arrays. The totals catch a row whose wrapper kind was changed
    // together with the schema.
    EXPECT_EQ(valueWrappers, 53);
    EXPECT_EQ(arrayWrappers, 41);
}

TEST(SchemaDescriptor, EnumeratorsCarryTheirNumbers)
{
    // Pairs an enumerator with its owner and its number. The rows are samples; the number of
    // enumerators is covered by the table test above.
    struct Case
    {
        const char* enumeration;
        const char* name;
        int number;
    };

    // Position in an enumeration does not give the number, so the numbers are spelled out. They
    // are what travels on the wire: renumbering one would change the meaning of messages exchanged
    // with a peer that uses the old number.
    const std::vector<Case> cases{
        {"GuiMeterGroup", "GMG_Duvavevu32CChannelStripPlugin", 11},
        {"ChannelStripMeterType", "NumChannelStripMeterTypes", 7},
        {"MeterPluginDataType", "MeterPluginDataType_Loud_Readout10", 24},
        {"MeterPluginDataType", "NumMeterPluginDataTypes", 28},
        {"UsbAudioDeviceMeterType", "MistralCompressorMeterType", 2},
        {"LedStatus", "FastPulse", 7},
        {"LedColourType", "Lamp", 13},
        {"TileType", "PluginController", 18},
        {"TileType", "Mistral", 29},
        {"DisplayAs", "DisplayAsNumFrames", 111},
        {"DisplayAs", "DisplayAsBool", 115},
        {"DisplayAs", "DisplayAsBalance", 146},
        {"DisplayAs", "DisplayAsPluginPanLeftRight", 148},
        {"DisplayAs", "DisplayAsNullableBool", 171},
        {"Duvavevu32cRouting", "Duvavevu32cRouting_EqCompGate", 4},
        {"PluginMeterChannelFormat", "PluginMeterChannelFormat_7_1_SDDS2", 18},
        {"DawType", "DawType_McuLuna", 6},
        {"LayerOption", "LunaMcu", 8},
        {"LayerOption", "FLStudio", 16},
        {"UserKeyAssignment", "FrontPanelMeterSource", 13},
        {"AssignerRegularity", "PerNativeChannelStripPlugin", 89},
        {"AssignerRegularity", "PerVantorHeritageBChannelStripPlugin", 104},
        {"AssignerRegularity", "PerVantorDededIdaPlugin", 139},
        {"AssignerRegularity", "PerStubChannelStripPlugin", 148},
        {"AssignerRegularity", "PerPluginMixerTrack", 154},
        {"MeterPluginLissajousFadeTime", "MeterPluginLissajousFadeTime_FadeTime_025s", 1},
        {"MeterPluginAnalysisSource", "MeterPluginAnalysisSource_Chan1", 8},
        {"MeterPluginRtaScaleTop", "MeterPluginRtaScaleTop_ScaleTop_0dB", 0},
        {"MeterPluginRtaScaleBottom", "MeterPluginRtaScaleBottom_Minus120dB", 11},
        {"MeterPluginRtaWeighting", "NumMeterPluginRtaWeightings", 3},
        {"MeterPluginRtaSelectedBand", "MeterPluginRtaSelectedBand_Band18", 18},
        {"DededIdaChannelFormat", "DededIdaChannelFormat_Auto", 0},
        {"DededIdaLoudnessMeterScaleRange", "DededIdaLoudnessMeterScaleRange_Minus54_Plus27", 2},
        {"OutputSource", "Playback_9_10", 10},
        {"OutputSource", "Default", 20},
        {"SampleRate", "Rate38400", 4},
        {"SampleRate", "Rate44100", 5},
        {"SyncSource", "Spdif", 12},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Enumerators share the package's scope, so each is found by its name alone.
        const auto* value = schemaFile().FindEnumValueByName(c.name);
        // Fails on a renamed or removed enumerator before its descriptor is used.
        ASSERT_NE(value, nullptr);
        // The lookup by name does not say which enumeration matched, so the owner is checked as
        // well. A name such as Default or Mistral gives no hint of it.
        EXPECT_EQ(value->type()->name(), c.enumeration);
        EXPECT_EQ(value->number(), c.number);
    }

    // The generated constants are the same numbers.
    EXPECT_EQ(ZP::PerDuvavevu32CChannelStripPlugin, 151);
    EXPECT_EQ(ZP::MeterPluginRtaPeakHold_PeakHold_Inf, 7);
    EXPECT_EQ(ZP::VellocCentreMasterTile, 28);
}

// The rows are checked in two passes: first each listed field against its descriptor, then the
// number of rows against the number of fields, so that neither a changed nor an added field goes
// unnoticed.
TEST(SchemaDescriptor, MessagesOtherThanWrappersHaveTheirFieldTables)
{
    // One expected field. The number is the lookup key and the remaining members are compared with
    // what the descriptor reports.
    struct Row
    {
        const char* message;
        int number;
        const char* name;
        FieldDescriptor::Type type;
        bool repeated;
        const char* typeName; // message or enumeration type, else empty
    };

    // A message that appears here has to be listed with all its fields, because the rows for each
    // message are counted. The enumeration wrappers and the exporter are left to the other tests.
    const std::vector<Row> rows{
        {"ZelProperty_Boolean", 1, "m_value", FieldDescriptor::TYPE_BOOL, false, ""},
        {"ZelProperty_Int32", 1, "m_value", FieldDescriptor::TYPE_INT32, false, ""},
        {"ZelProperty_Int64", 1, "m_value", FieldDescriptor::TYPE_INT64, false, ""},
        {"ZelProperty_Single", 1, "m_value", FieldDescriptor::TYPE_FLOAT, false, ""},
        {"ZelProperty_Double", 1, "m_value", FieldDescriptor::TYPE_DOUBLE, false, ""},
        {"ZelProperty_String", 1, "m_value", FieldDescriptor::TYPE_STRING, false, ""},
        {"ZelPropertyIntArray", 1, "m_value", FieldDescriptor::TYPE_INT32, true, ""},
        {"ZelPropertyStringArray", 1, "m_value", FieldDescriptor::TYPE_STRING, true, ""},

        {"KeyCommand", 1, "m_modifiers", FieldDescriptor::TYPE_INT32, false, ""},
        {"KeyCommand", 2, "m_macScanCode", FieldDescriptor::TYPE_INT32, false, ""},
        {"KeyCommand", 3, "m_pcScanCode", FieldDescriptor::TYPE_INT32, false, ""},
        {"KeyCommand", 4, "m_msDelayBefore", FieldDescriptor::TYPE_INT32, false, ""},
        {"ZelKeyCommandArray", 1, "m_value", FieldDescriptor::TYPE_MESSAGE, true, "KeyCommand"},

        {"ZelPropertyClientCapabilities", 1, "ConnectionName", FieldDescriptor::TYPE_STRING, false, ""},
        {"ZelPropertyClientCapabilities", 2, "TargetViewModelVersion", FieldDescriptor::TYPE_UINT32, false,
         ""},

        {"ZelPropertyConnectionAnnouncementData", 1, "AppVersionMajor", FieldDescriptor::TYPE_UINT32, false,
         ""},
        {"ZelPropertyConnectionAnnouncementData", 2, "AppVersionMinor", FieldDescriptor::TYPE_UINT32, false,
         ""},
        {"ZelPropertyConnectionAnnouncementData", 3, "IpAddress", FieldDescriptor::TYPE_STRING, false, ""},
        {"ZelPropertyConnectionAnnouncementData", 4, "Port", FieldDescriptor::TYPE_UINT32, false, ""},
        {"ZelPropertyConnectionAnnouncementData", 5, "MachineName", FieldDescriptor::TYPE_STRING, false, ""},

        {"MeterValuesBatchData", 1, "MeterGroup", FieldDescriptor::TYPE_ENUM, false, "GuiMeterGroup"},
        {"MeterValuesBatchData", 2, "MeterDataType", FieldDescriptor::TYPE_INT32, false, ""},
        {"MeterValuesBatchData", 3, "CurrentMeterValues", FieldDescriptor::TYPE_FLOAT, true, ""},
        {"MeterValuesBatchData", 4, "PeakValues", FieldDescriptor::TYPE_FLOAT, true, ""},
        {"MeterValuesBatchData", 5, "OverloadValues", FieldDescriptor::TYPE_BOOL, true, ""},
        {"MeterValuesBatchData", 6, "OverloadInfHoldValues", FieldDescriptor::TYPE_BOOL, true, ""},
        {"MeterValuesBatchData", 7, "MaxValueCount", FieldDescriptor::TYPE_INT32, false, ""},
        {"MeterValuesBatchData", 8, "ChunkSize", FieldDescriptor::TYPE_INT32, false, ""},
        {"MeterValuesBatchData", 9, "ChunkOffset", FieldDescriptor::TYPE_INT32, false, ""},
        {"MeterValuesBatchData", 10, "SlotNumbers", FieldDescriptor::TYPE_INT32, true, ""},
        {"MeterValuesBatchData", 11, "HasPeaks", FieldDescriptor::TYPE_BOOL, false, ""},
        {"MeterValuesBatchData", 12, "HasOverloads", FieldDescriptor::TYPE_BOOL, false, ""},

        {"UdpMeterDataRequest", 1, "MeterGroup", FieldDescriptor::TYPE_ENUM, false, "GuiMeterGroup"},
        {"UdpMeterDataRequest", 2, "MeterDataType", FieldDescriptor::TYPE_INT32, false, ""},
    };

    // Rows seen for each message name, compared with the real field counts after the loop.
    std::map<std::string, int> fieldsListed;

    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.message) + "." + row.name);
        ++fieldsListed[row.message];

        const auto* message = schemaFile().FindMessageTypeByName(row.message);
        ASSERT_NE(message, nullptr);
        // Fields are found by number because the number identifies them on the wire. A rename then
        // shows up as a name mismatch instead of a missing field.
        const auto* field = message->FindFieldByNumber(row.number);
        ASSERT_NE(field, nullptr);

        EXPECT_EQ(field->name(), row.name);
        EXPECT_EQ(field->type(), row.type);
        EXPECT_EQ(field->is_repeated(), row.repeated);

        // At most one of the two type pointers is set, and a scalar field has neither. It then
        // gives the empty string its row expects, while MeterGroup gives GuiMeterGroup.
        const std::string typeName = field->message_type() != nullptr ? field->message_type()->name()
                                     : field->enum_type() != nullptr  ? field->enum_type()->name()
                                                                      : std::string();
        EXPECT_EQ(typeName, row.typeName);
    }

    // Catches a field that was added to a message without a row: the twelve rows for
    // MeterValuesBatchData demand exactly twelve fields. The lookup needs no null check, because
    // each of these names was already asserted in the loop above.
    for (const auto& [name, count] : fieldsListed)
        EXPECT_EQ(schemaFile().FindMessageTypeByName(name)->field_count(), count) << name;
}

TEST(SchemaDescriptor, ExactlyTheRepeatedNumericAndEnumerationFieldsAreUnpacked)
{
    // The six lists outside the enumeration arrays, written as message name, dot and field name.
    // The rest comes from the table, and the loop over the file builds its names in the same form.
    std::set<std::string> expected{
        "ZelPropertyIntArray.m_value",
        "MeterValuesBatchData.CurrentMeterValues",
        "MeterValuesBatchData.PeakValues",
        "MeterValuesBatchData.OverloadValues",
        "MeterValuesBatchData.OverloadInfHoldValues",
        "MeterValuesBatchData.SlotNumbers",
    };

    for (const auto& row : enumerations)
        if (row.wrappers == Wrappers::valueAndArray)
            expected.insert(std::string("ZelPropertyEnumArray_") + row.name + ".m_value");

    // Six fixed names plus 41 array wrappers. A set swallows duplicates, so the size check shows
    // that the expectation itself was built completely before anything is compared with it.
    ASSERT_EQ(expected.size(), 47u);

    const auto& file = schemaFile();
    std::set<std::string> unpacked;

    for (int i = 0; i < file.message_type_count(); ++i)
    {
        const auto* message = file.message_type(i);

        for (int f = 0; f < message->field_count(); ++f)
        {
            const auto* field = message->field(f);
            const std::string name = message->name() + "." + field->name();
            // Only repeated numbers, bools and enumerations can be packed. Strings and messages
            // carry their own length for each element, so ZelPropertyStringArray and
            // ZelKeyCommandArray fall into the other branch. CPPTYPE_STRING covers bytes fields as
            // well.
            const bool scalarList = field->is_repeated() &&
                                    field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE &&
                                    field->cpp_type() != FieldDescriptor::CPPTYPE_STRING;

            if (scalarList)
            {
                unpacked.insert(name);
                // The two checks complement each other: is_packed gives the effective form, and
                // has_packed shows that the option is spelled out. In proto3 a scalar list without
                // the option would be packed, which changes the bytes sent.
                EXPECT_FALSE(field->is_packed()) << name;
                EXPECT_TRUE(field->options().has_packed()) << name;
            }
            else
            {
                // Outside the scalar lists a field may carry no option at all, so an added one is
                // reported with the field's name.
                EXPECT_EQ(field->options().ByteSizeLong(), 0u) << name << " carries an option";
            }
        }
    }

    // Comparing whole sets reports a list that is missing from the schema as well as one that was
    // added without being expected.
    EXPECT_EQ(unpacked, expected);
}

TEST(SchemaDescriptor, ExporterReachesEveryPropertyTypeOnce)
{
    const auto* exporter = ZP::VantorOrvoProtoBufExporter::descriptor();
    // Without KeyCommand and the exporter itself 107 of the 109 messages remain; the two
    // enumeration fields bring the count back to 109.
    ASSERT_EQ(exporter->field_count(), 109);

    // The names that do not follow "the type's name without its underscore".
    const std::map<int, std::string> irregular{
        {2, "ZelPropertyInt"},
        {3, "ZelPropertyFloat"},
        {6, "ChannelStripMeterDataTypes"},
        {87, "ZelPropertyMicGainSettings"},
        {88, "ZelPropertyEnumArrayMicGainSettings"},
        {89, "ZelPropertyUsbSendSources"},
        {90, "ZelPropertyEnumArrayUsbSendSources"},
        {92, "ZelPropertyEnumArrayDigialIOMedium"},
        {94, "ZelPropertyEnumArrayZelPropertyOperatingLevel"},
        {108, "ZelPropertyEnumArrayDuvavevu32cCompressorMode"},
        {109, "ZelPropertyDuvavevu32cCompressorMode"},
    };

    // Collects the message types the exporter refers to, first to detect repeats and at the end to
    // prove that none is missing.
    std::set<std::string> messageTypes;

    // Together with the field count, finding each number from 1 to 109 shows that the numbering
    // has no gaps and nothing lies beyond it.
    for (int number = 1; number <= 109; ++number)
    {
        SCOPED_TRACE(number);
        const auto* field = exporter->FindFieldByNumber(number);
        ASSERT_NE(field, nullptr);
        EXPECT_FALSE(field->is_repeated());

        std::string typeName;
        // These two fields hold an enumeration directly. Their types are the two rows marked
        // Wrappers::none, for which there is no value message to refer to.
        if (number == 6 || number == 86)
        {
            ASSERT_EQ(field->type(), FieldDescriptor::TYPE_ENUM);
            typeName = field->enum_type()->name();
        }
        else
        {
            ASSERT_EQ(field->type(), FieldDescriptor::TYPE_MESSAGE);
            typeName = field->message_type()->name();
            // A type already in the set makes insert report false, so two fields sharing one
            // message type fail here.
            EXPECT_TRUE(messageTypes.insert(typeName).second) << typeName << " twice";
        }

        // Derives the usual field name from the type: ZelProperty_LedStatus becomes
        // ZelPropertyLedStatus. remove only moves the kept characters forward, and erase then cuts
        // off the leftover tail.
        std::string regularName = typeName;
        regularName.erase(std::remove(regularName.begin(), regularName.end(), '_'), regularName.end());

        const auto found = irregular.find(number);
        // An entry in the irregular map replaces the derived name entirely, odd spellings
        // included. These names are part of the schema, so correcting one there has to be matched
        // here.
        EXPECT_EQ(field->name(), found != irregular.end() ? found->second : regularName);
    }

    // The loop only compared the names of these two types with the field names; this ties them to
    // the generated enumerations themselves.
    EXPECT_EQ(exporter->FindFieldByNumber(6)->enum_type(), ZP::ChannelStripMeterType_descriptor());
    EXPECT_EQ(exporter->FindFieldByNumber(86)->enum_type(), ZP::UsbAudioDeviceMeterType_descriptor());

    std::set<std::string> allButMacroKeysAndExporter;
    const auto& file = schemaFile();
    for (int i = 0; i < file.message_type_count(); ++i)
        allButMacroKeysAndExporter.insert(file.message_type(i)->name());
    // KeyCommand is reached through ZelKeyCommandArray and has no field of its own, and the
    // exporter does not refer to itself. Any other new message needs an exporter field before the
    // comparison below holds.
    allButMacroKeysAndExporter.erase("KeyCommand");
    allButMacroKeysAndExporter.erase("VantorOrvoProtoBufExporter");

    EXPECT_EQ(messageTypes, allButMacroKeysAndExporter);
}
