#pragma once

#include "billing/NodeChoice.h"

#include <QString>
#include <functional>

class Dialogs;
class HouseholdChoiceBox;
class ServiceClient;
class TQComboBox;
struct SessionInfo;

// Fills the building and address pickers level by level from the service. Choosing an entry
// loads the level below it, so loading one level cascades down to the lowest.
class HouseholdPickers {
public:
    HouseholdPickers(HouseholdChoiceBox& box, const ServiceClient& service,
                     const SessionInfo& session, Dialogs& dialogs);

    // level 0, 1 or 2 fills QComboBox1, 2 or 3 with the children of node.
    void LoadAddressChoices(int level, const QString& node, const QString& mode);
    // Node "0" fills QComboBox5 with the buildings, any other node QComboBox6 with its floors.
    void LoadBuildingChoices(const QString& node);
    // Every list empty, as before the first load.
    void clearChoices();

    void QComboBox1Change();
    void QComboBox2Change();
    void QComboBox3Change();
    void QComboBox5Change();
    void QComboBox6Change();

private:
    struct ChoiceLoad {
        QString query;
        TQComboBox& list;
        NodeChoice (*entryOf)(const QJsonValue&);
        std::function<void()> changed;
        QString fetchPrefix; // errors around the request
        QString fillPrefix;  // a malformed reply, or a failure in the level below
    };
    void loadBuildingLevel(const QString& node, bool buildings);
    void load(const ChoiceLoad& load);
    void fill(const ChoiceLoad& load, const QString& field);
    void appendChoices(const ChoiceLoad& load, const QJsonArray& nodes);
    QString caption() const;
    void notice(const QString& text);

    HouseholdChoiceBox& m_box;
    const ServiceClient& m_service;
    const SessionInfo& m_session;
    Dialogs& m_dialogs;
};
