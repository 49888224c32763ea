/*
 * Keeps one process-wide table of screen factories and last opened screens, keyed by item name,
 * and derives from it whether a menu action is enabled. Adding or removing a factory runs the
 * notice hooks, so menus can recompute their items. The open flag lives in the action's
 * properties, separate from the pointer DefineTelaAberta records.
 */
#include "frame/shell/RegistroTelas.h"
#include "frame/util/Ganchos.h"
#include "platform/core/Erro.h"

#include <QAction>

#include <QHash>
#include <QPointer>

namespace {

struct RegistroTela {
    QHash<QString, FabricaTela> fabricas;
    // QPointer turns null when its widget is destroyed, so TelaAberta answers nullptr for a stale
    // entry.
    QHash<QString, QPointer<QWidget>> abertas;
    Ganchos<void(const QString&)> avisos;
};

RegistroTela& registro()
{
    // Built on first call, so registrations made during static initialisation find it ready.
    static RegistroTela r;
    return r;
}

} // namespace

void registraTela(const QString& nomeItem, FabricaTela fabrica)
{
    if (!fabrica) {
        registro().fabricas.remove(nomeItem);
    } else if (registro().fabricas.contains(nomeItem)) {
        throw zv::Erro(QStringLiteral("A tela do item %1 já está registrada.").arg(nomeItem));
    } else {
        registro().fabricas.insert(nomeItem, std::move(fabrica));
    }
    // Removals notify too; a refused duplicate throws before reaching this.
    registro().avisos.executa(nomeItem);
}

bool TemTela(const QString& nomeItem) { return registro().fabricas.contains(nomeItem); }

QStringList TelasRegistradas()
{
    QStringList nomes = registro().fabricas.keys();
    nomes.sort();
    return nomes;
}

QWidget* CriaTela(const QString& nomeItem, QWidget* pai)
{
    // A copy: a factory may register other screens while it runs.
    const FabricaTela fabrica = registro().fabricas.value(nomeItem);
    return fabrica ? fabrica(pai) : nullptr;
}

QWidget* TelaAberta(const QString& nomeItem) { return registro().abertas.value(nomeItem).data(); }

void DefineTelaAberta(const QString& nomeItem, QWidget* tela) { registro().abertas.insert(nomeItem, tela); }

int AoRegistrarTela(std::function<void(const QString&)> aviso) { return registro().avisos.registra(std::move(aviso)); }

void RemoveAvisoTela(int chave) { registro().avisos.remove(chave); }

void AtualizaItemMenu(QAction* a)
{
    if (!a)
        return;
    // An unset Liberado counts as allowed; only a stored false blocks the item.
    bool habilitado = a->property(ItemMenu::Liberado).toBool() || !a->property(ItemMenu::Liberado).isValid();
    const QString chave = a->property(ItemMenu::Tela).toString();
    if (!chave.isEmpty())
        habilitado = habilitado && TemTela(chave) && !a->property(ItemMenu::Aberta).toBool();
    a->setEnabled(habilitado);
}

void MarcaTelaAberta(QAction* item, QWidget* tela)
{
    item->setProperty(ItemMenu::Aberta, true);
    AtualizaItemMenu(item);
    // With the item as context, Qt drops the connection if the item dies first.
    QObject::connect(tela, &QObject::destroyed, item, [item] {
        item->setProperty(ItemMenu::Aberta, false);
        AtualizaItemMenu(item);
    });
}
