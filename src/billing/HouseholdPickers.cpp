/*
 * Loads the picker lists from the service and keeps the query button and the mode in step with the
 * latest pick. A request passes through load, fill and appendChoices: fetch the reply, parse it,
 * replace the entries, choose the first one and call the list's change handler. The handlers of
 * the upper lists request the level below, so one load runs as nested calls until a lowest list is
 * filled or a reply brings no entries. Values and texts are kept in two parallel sequences that
 * must stay the same length.
 */
#include "billing/HouseholdPickers.h"

#include "billing/HouseholdChoiceBox.h"
#include "controls/TQComboBox.h"
#include "platform/ui/ErrorGuard.h"
#include "service/ServiceClient.h"
#include "service/ServiceReply.h"
#include "service/SessionInfo.h"
#include "service/ShowNotice.h"
#include "service/UrlEncoding.h"

#include <QPushButton>
#include <QRadioButton>
#include <stdexcept>

namespace {

// Sent when a pick loads the level below. A direct call to LoadAddressChoices brings its own mode,
// which is not carried down to later levels.
const QString kAddressMode = QStringLiteral("addr");

void emptyList(TQComboBox& list) {
    list.clear();
    // The values are matched to the texts by position, so both are emptied together.
    list.nValues().clear();
}

} // namespace

HouseholdPickers::HouseholdPickers(HouseholdChoiceBox& box, const ServiceClient& service,
                                   const SessionInfo& session, Dialogs& dialogs)
    : m_box(box)
    , m_service(service)
    , m_session(session)
    , m_dialogs(dialogs) {}

void HouseholdPickers::LoadAddressChoices(int level, const QString& node, const QString& mode) {
    const QString query =
        QStringLiteral("app_listaddressresident4.php?communityid=%1&nodeid=%2&mode=%3")
            .arg(queryValue(m_session.CommunityId), queryValue(node), queryValue(mode));
    const QString fetchPrefix = QStringLiteral("取地址：");
    const QString fillPrefix = QStringLiteral("填地址：");
    // Level 1 fills QComboBox2, whose handler then asks for level 2. Level 3 sends no request and
    // only shows a notice naming layer 4.
    switch (level) {
    case 0:
        return load({query, *m_box.QComboBox1, &NodeChoice::addressNode,
                     [this] { QComboBox1Change(); }, fetchPrefix, fillPrefix});
    case 1:
        return load({query, *m_box.QComboBox2, &NodeChoice::addressNode,
                     [this] { QComboBox2Change(); }, fetchPrefix, fillPrefix});
    case 2:
        return load({query, *m_box.QComboBox3, &NodeChoice::addressNode,
                     [this] { QComboBox3Change(); }, fetchPrefix, fillPrefix});
    default:
        notice(fetchPrefix + QStringLiteral("沒有第 %1 層地址").arg(level + 1));
    }
}

void HouseholdPickers::LoadBuildingChoices(const QString& node) {
    loadBuildingLevel(node, node == QStringLiteral("0"));
}

// The flag selects both the list to fill and the handler to run afterwards; the query differs
// between the two levels only in its node.
void HouseholdPickers::loadBuildingLevel(const QString& node, bool buildings) {
    const QString query = QStringLiteral("app_getAddressAlias.php?communityid=%1&nodeid=%2")
                              .arg(queryValue(m_session.CommunityId), queryValue(node));
    load({query, buildings ? *m_box.QComboBox5 : *m_box.QComboBox6, &NodeChoice::buildingNode,
          [this, buildings] { buildings ? QComboBox5Change() : QComboBox6Change(); },
          QStringLiteral("取棟別："), QStringLiteral("填棟別：")});
}

void HouseholdPickers::clearChoices() {
    for (TQComboBox* list :
         {m_box.QComboBox1, m_box.QComboBox2, m_box.QComboBox3, m_box.QComboBox5, m_box.QComboBox6})
        emptyList(*list);
}

void HouseholdPickers::load(const ChoiceLoad& load) {
    runNoticing(m_dialogs, caption(), load.fetchPrefix, [&] {
        const ServiceReply reply = m_service.ServiceGet(load.query, kLineFeed);
        // A refusal returns before fill, so the list keeps its earlier entries and no lower level
        // is loaded.
        if (reply.refused())
            return notice(reply.message());
        // A reply without data leaves the list as it is.
        if (reply.count() == 1)
            return;
        fill(load, reply.field(1));
    });
}

void HouseholdPickers::fill(const ChoiceLoad& load, const QString& field) {
    runNoticing(m_dialogs, caption(), load.fillPrefix, [&] {
        // Parsed before the list is emptied: text that is not a JSON array throws while the old
        // entries are still in place.
        const QJsonArray nodes = NodeChoice::arrayOf(field);
        emptyList(load.list);
        appendChoices(load, nodes);
        // An empty array leaves the list empty and ends the cascade, since there is no entry whose
        // children could be loaded.
        if (load.list.count() == 0)
            return;
        load.list.setCurrentIndex(0);
        // Runs only once this list is complete and has a choice, because the handler of an upper
        // list reads the chosen value to load the next level before this call returns.
        load.changed();
    });
}

void HouseholdPickers::appendChoices(const ChoiceLoad& load, const QJsonArray& nodes) {
    try {
        for (const QJsonValue& element : nodes) {
            // Both members are read before either is added, so values and texts stay in step.
            const NodeChoice choice = load.entryOf(element);
            load.list.nValues().append(choice.value);
            load.list.addItem(choice.text);
        }
    } catch (...) {
        // The entries added so far stay, but none of them is chosen: the list box chose the
        // first one by itself when it was added.
        load.list.setCurrentIndex(-1);
        // Rethrown so that fill stops before choosing an entry and calling the handler; the level
        // below is not loaded from a partial list.
        throw;
    }
}

QString HouseholdPickers::caption() const {
    return m_box.window()->windowTitle();
}

void HouseholdPickers::notice(const QString& text) {
    ShowNotice(m_dialogs, text, caption());
}

// The load runs the lower handlers before it returns. They check the same radio button, so the
// order does not matter here, and the last line still sets the mode when nothing below was loaded.
void HouseholdPickers::QComboBox1Change() {
    m_box.BitBtn2->setEnabled(true);
    LoadAddressChoices(1, m_box.QComboBox1->chosenValue(), kAddressMode);
    m_box.RadioButton2->setChecked(true);
}

void HouseholdPickers::QComboBox2Change() {
    m_box.BitBtn2->setEnabled(true);
    LoadAddressChoices(2, m_box.QComboBox2->chosenValue(), kAddressMode);
    m_box.RadioButton2->setChecked(true);
}

// Lowest address level: there is nothing further to load, so the cascade ends here.
void HouseholdPickers::QComboBox3Change() {
    m_box.BitBtn2->setEnabled(true);
    m_box.RadioButton2->setChecked(true);
}

// Whichever handler runs last decides the mode, so loading the buildings after the addresses
// leaves the building mode checked.
void HouseholdPickers::QComboBox5Change() {
    m_box.BitBtn2->setEnabled(true);
    m_box.RadioButton1->setChecked(true);
    // Always the floors: a building whose value is "0" would otherwise reload the buildings,
    // choose it again and never end.
    loadBuildingLevel(m_box.QComboBox5->chosenValue(), false);
}

void HouseholdPickers::QComboBox6Change() {
    m_box.BitBtn2->setEnabled(true);
    m_box.RadioButton1->setChecked(true);
}
