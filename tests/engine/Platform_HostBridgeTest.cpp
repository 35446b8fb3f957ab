// Calls into the host app: only methods the host has are called, with exactly the
// arguments their JNI signature takes; anything else is a failed lookup (silent) or a
// refused call (one log line), never a crash. The desktop stand-in traces each call.
#include <gtest/gtest.h>

#include "base/Log.h"
#include "platform/JniHelper.h"
#include "platform/JniSignature.h"
#include "platform/RecordingHost.h"
#include "platform/TraceHost.h"

using eng::HostCall;
using eng::HostMethod;
using eng::HostType;
using eng::HostValue;
using eng::JniHelper;
using eng::JniSignature;
using eng::RecordingHost;
using namespace std::string_literals;

namespace eng {
// GoogleTest finds PrintTo by argument-dependent lookup, so the overloads for HostMethod and
// HostCall must live in namespace eng, next to those types. Inside the anonymous namespace they
// would not be found, and a failed list comparison would fall back on GoogleTest's generic output
// instead of text like a/B.f()V.
static void PrintTo(const HostMethod& m, std::ostream* out) { *out << m.classPath << "." << m.name << m.signature; }
static void PrintTo(const HostCall& c, std::ostream* out) { *out << describe(c); }
}  // namespace eng

namespace {

const std::string kActivity = "com/pebblon/quillnest/quillberry";
const HostMethod kMultilang{kActivity, "call_multilang", "(Ljava/lang/String;)V"};
const HostMethod kShowMore{kActivity, "showMore", "()Lcom/pebblon/quillnest/quillberry;"};

struct HostBridgeTest : ::testing::Test {
    // Borrowed: JniHelper owns the bridge once SetUp has moved it in. The pointer must not be used
    // after another setHostBridge call.
    RecordingHost* host = nullptr;
    std::vector<std::string> logLines;
    eng::LogSink previousSink;

    void SetUp() override {
        auto bridge = std::make_unique<RecordingHost>(std::vector<HostMethod>{kMultilang, kShowMore});
        // Taken before the move, because bridge is null afterwards.
        host = bridge.get();
        JniHelper::setHostBridge(std::move(bridge));
        previousSink = eng::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    // The sink captures this, so the earlier one goes back before the fixture dies. Bridge and
    // sink outlive a single test, so anything left here would leak into the next one.
    void TearDown() override {
        eng::setLogSink(previousSink);
        JniHelper::setHostBridge(nullptr);
    }
};

TEST(JniSignatureTest, ParsesWhatTheBridgeCanPassAndRefusesTheRest) {
    struct Good {
        const char* text;
        std::vector<HostType> params;
        HostType result;
    };
    // Result types are wider than parameter types: a class other than String, or an array, is
    // accepted as a result and becomes Object, while the list below refuses both as parameters.
    const Good good[] = {
        {"()V", {}, HostType::Void},
        {"(Ljava/lang/String;)V", {HostType::String}, HostType::Void},
        {"()Lcom/pebblon/quillnest/quillberry;", {}, HostType::Object},
        {"(ZILjava/lang/String;)Z", {HostType::Boolean, HostType::Int, HostType::String}, HostType::Boolean},
        {"(I)Ljava/lang/String;", {HostType::Int}, HostType::String},
        {"()I", {}, HostType::Int},
        {"()[Ljava/lang/String;", {}, HostType::Object},
        {"(F)V", {HostType::Float}, HostType::Void},
    };
    for (const Good& g : good) {
        SCOPED_TRACE(g.text);
        const auto sig = JniSignature::parse(g.text);
        ASSERT_TRUE(sig);
        EXPECT_EQ(sig->params, g.params);
        EXPECT_EQ(sig->result, g.result);
    }
    // Near misses, grouped by rule: cut-off or missing parts, V as a parameter, long (J) in either
    // place, float as a result though it is fine as a parameter, arrays and other classes as
    // parameters, an unknown letter, text after the result, and an array of void.
    const char* bad[] = {"",      "V",         "(",           "()",       "(V)V",   "(J)V",
                         "()F",   "([I)V",     "(Lcom/a/B;)V", "()J",      "(L;)V",  "(Ljava/lang/String)V",
                         "()VV",  "(I)V junk", "(Q)V",        "()Ljava/lang/String", "I()V", "()[V"};
    for (const char* text : bad) {
        EXPECT_FALSE(JniSignature::parse(text)) << text;
    }
}

TEST_F(HostBridgeTest, MethodsTheHostHasAreCalledWithTheirArguments) {
    // A void method gives nullopt even when the call went through, the same answer as a refusal.
    // Only the recorded calls below tell the two apart.
    EXPECT_EQ(JniHelper::callStaticMethod(kActivity, "call_multilang", "(Ljava/lang/String;)V", {"5"s}), std::nullopt);
    EXPECT_EQ(JniHelper::callStaticMethod(kActivity, "showMore", "()Lcom/pebblon/quillnest/quillberry;"), std::nullopt)
        << "an object result is not read";
    // Compares order, method and argument values at once, so a swapped or doubled call fails too.
    EXPECT_EQ(host->calls(), (std::vector<HostCall>{{kMultilang, {"5"s}}, {kShowMore, {}}}));
    EXPECT_EQ(host->callsTo("call_multilang").size(), 1u);
    EXPECT_TRUE(host->failedLookups().empty());
    EXPECT_TRUE(logLines.empty());
    EXPECT_TRUE(JniHelper::hasStaticMethod(kActivity, "showMore", "()Lcom/pebblon/quillnest/quillberry;"));
}

TEST_F(HostBridgeTest, AMethodTheHostLacksIsOnlyAFailedLookup) {
    // Each entry changes one part of a method the host does have, which shows that class, name and
    // signature must all match for a lookup to succeed.
    const HostCall missing[] = {
        {{kActivity, "hideMore", "()Lcom/pebblon/quillnest/quillberry;"}, {}},          // no such name
        {{kActivity, "call_multilang", "(I)V"}, {5}},                                   // other signature
        {{"com/pebblon/quillnest/Other", "call_multilang", "(Ljava/lang/String;)V"}, {"5"s}},  // other class
    };
    std::vector<HostMethod> expected;
    for (const HostCall& c : missing) {
        const HostMethod& m = c.method;
        SCOPED_TRACE(eng::describe(c));
        // Asking with hasStaticMethod leaves no trace in failedLookups: two queries are made per
        // round, yet expected grows by one, to three entries and not six.
        EXPECT_FALSE(JniHelper::hasStaticMethod(m.classPath, m.name, m.signature));
        EXPECT_EQ(JniHelper::callStaticMethod(m.classPath, m.name, m.signature, c.args), std::nullopt);
        expected.push_back(m);
    }
    EXPECT_TRUE(host->calls().empty());
    EXPECT_EQ(host->failedLookups(), expected);
    EXPECT_TRUE(logLines.empty()) << "a missing method is reported nowhere";

    // From here on host must not be used, since its bridge has been replaced.
    JniHelper::setHostBridge(nullptr);  // no host at all: the same silence
    EXPECT_EQ(JniHelper::callStaticMethod(kActivity, "call_multilang", "(Ljava/lang/String;)V", {"5"s}), std::nullopt);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(HostBridgeTest, CallsThatDoNotFitTheirSignatureAreRefusedBeforeTheHost) {
    struct Case {
        const char* signature;
        std::vector<HostValue> args;
    };
    const Case cases[] = {
        {"(Ljava/lang/String;)V", {}},          // missing argument
        {"(Ljava/lang/String;)V", {5}},         // int for a String
        {"(Ljava/lang/String;)V", {"5"s, 6}},   // one too many
        {"(I)V", {true}},                       // bool for an int
        {"(J)V", {5}},                          // a long cannot be passed
        {"call_multilang", {"5"s}},             // not a signature
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signature);
        // The method is registered under the very signature under test, so a lookup would find it.
        // The refusal can then only come from checking the signature and arguments; without this
        // line the case would end as a silent failed lookup and log nothing.
        host->addMethod({kActivity, "m", c.signature});
        // Cleared per case, so that the count of 1 belongs to this call alone.
        logLines.clear();
        EXPECT_EQ(JniHelper::callStaticMethod(kActivity, "m", c.signature, c.args), std::nullopt);
        EXPECT_EQ(logLines.size(), 1u);
    }
    // Both lists stay empty after six refusals: the check comes first, and the host is not even
    // asked whether it has the method.
    EXPECT_TRUE(host->calls().empty());
    EXPECT_TRUE(host->failedLookups().empty());
}

TEST_F(HostBridgeTest, ResultsComeBackWhenTheyMatchTheSignature) {
    host->addMethod({kActivity, "isReady", "()Z"}, HostValue(true));
    host->addMethod({kActivity, "count", "(I)I"}, HostValue(42));
    host->addMethod({kActivity, "name", "()Ljava/lang/String;"});  // default answer ""
    // Z promises a boolean but the host answers with the int 7. It must not be converted to true.
    host->addMethod({kActivity, "liar", "()Z"}, HostValue(7));
    EXPECT_EQ(JniHelper::callStaticMethod(kActivity, "isReady", "()Z"), HostValue(true));
    EXPECT_EQ(JniHelper::callStaticMethod(kActivity, "count", "(I)I", {3}), HostValue(42));
    EXPECT_EQ(JniHelper::callStaticMethod(kActivity, "name", "()Ljava/lang/String;"), HostValue(""s));
    EXPECT_TRUE(logLines.empty());
    EXPECT_EQ(JniHelper::callStaticMethod(kActivity, "liar", "()Z"), std::nullopt);
    EXPECT_EQ(logLines.size(), 1u) << "an int from a boolean method is dropped and logged";
}

TEST(TraceHostTest, WritesOneLinePerCallAndAnswersWithDefaults) {
    std::vector<std::string> lines;
    // The lambda holds lines by reference, so this bridge has to be removed before the test
    // returns, as the last statement does.
    JniHelper::setHostBridge(std::make_unique<eng::TraceHost>([&](const std::string& l) { lines.push_back(l); }));
    JniHelper::callStaticMethod(kActivity, "call_multilang", "(Ljava/lang/String;)V", {"5"s});
    JniHelper::callStaticMethod(kActivity, "getInstance", "()Lcom/pebblon/quillnest/quillberry;");
    const auto flag = JniHelper::callStaticMethod("a/B", "f", "(ZILjava/lang/String;)Z", {true, -3, "say \"hi\"\nnow"s});
    // TraceHost runs nothing, so a Z method gets the default false and not nullopt.
    EXPECT_EQ(flag, HostValue(false));
    // Strings are quoted and escaped: the inner quotes gain a backslash and the line break becomes
    // \n, which keeps one call on one line.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "host call: com/pebblon/quillnest/quillberry.call_multilang(Ljava/lang/String;)V (\"5\")",
                         "host call: com/pebblon/quillnest/quillberry.getInstance()Lcom/pebblon/quillnest/quillberry; ()",
                         "host call: a/B.f(ZILjava/lang/String;)Z (true, -3, \"say \\\"hi\\\"\\nnow\")",
                     }));
    JniHelper::setHostBridge(nullptr);
}

}  // namespace
