#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QAction;

// The screens the main menu opens. Each subsystem adds the factories of its screens, keyed by the
// component name of the menu item (or toolbar button) that opens them, from its own
// registraTelas(); the menu never includes a screen's header. An item without a factory stays
// disabled.
//
// A factory builds the screen (not yet shown) in the state its item opens it in, with `pai` (the
// main window) as parent; the menu puts it in an MDI sub-window of the main window, shows it and
// deletes it when it closes. The menu re-enables its item when the screen is destroyed, so a
// screen need not know the menu.
//
// Keys besides the menu items: "ToolButton2" (the product query, built in query mode) and
// "ToolButton16" (all system alerts), the toolbar buttons with screens of their own;
// "ChamadosBramvista" (the service-call register with e-mail, for Quillon.ini [CHAMADOS] ComEmail);
// "lblOpenTicket" (the help-desk ticket list: a QDialog, shown modally and deleted afterwards).
using FabricaTela = std::function<QWidget*(QWidget* pai)>;

// Adds the factory of a menu item. A second factory for an item that has one is a programming
// error: it throws zv::Erro naming the item, and the first one stays. An empty factory removes
// the item's factory (a test, or a part that goes away).
void registraTela(const QString& nomeItem, FabricaTela fabrica);
bool TemTela(const QString& nomeItem);
// The items that have a factory, in name order.
QStringList TelasRegistradas();
// Builds the screen of an item; nullptr when no factory is registered.
QWidget* CriaTela(const QString& nomeItem, QWidget* pai);

// The program-wide reference of an item's screen: the last one the menu opened, while it is open.
QWidget* TelaAberta(const QString& nomeItem);
void DefineTelaAberta(const QString& nomeItem, QWidget* tela);

// Hooks called after each registration (each menu refreshes its items' state); the key removes it.
int AoRegistrarTela(std::function<void(const QString& nomeItem)> aviso);
void RemoveAvisoTela(int chave);

// State of a menu item (or toolbar button) that opens a screen, kept in the item's properties.
namespace ItemMenu {
constexpr const char* Liberado = "zvLiberado"; // allowed by design and configuration
constexpr const char* Aberta = "zvAberta";     // its screen is open
constexpr const char* Tela = "zvTela";         // registry key of the screen it opens
} // namespace ItemMenu

// Recomputes whether an item can be used: its screen is registered and not open, and the
// configuration allows it.
void AtualizaItemMenu(QAction* item);
// Disables the item while its screen is open: it is enabled again when the screen is destroyed.
void MarcaTelaAberta(QAction* item, QWidget* tela);
