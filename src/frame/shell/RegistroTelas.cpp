#include "shell/RegistroTelas.h"

#include <QHash>
#include <QPointer>

namespace {

struct Registro {
    QHash<QString, FabricaTela> fabricas;
    QHash<QString, QPointer<QWidget>> abertas;
    std::function<void(const QString&)> aviso;
};

Registro& registro()
{
    static Registro r;
    return r;
}

} // namespace

void registraTela(const QString& nomeItem, FabricaTela fabrica)
{
    if (fabrica)
        registro().fabricas.insert(nomeItem, std::move(fabrica));
    else
        registro().fabricas.remove(nomeItem);
    if (registro().aviso)
        registro().aviso(nomeItem);
}

bool TemTela(const QString& nomeItem) { return registro().fabricas.contains(nomeItem); }

QWidget* CriaTela(const QString& nomeItem, QWidget* pai)
{
    const auto it = registro().fabricas.constFind(nomeItem);
    return it == registro().fabricas.constEnd() ? nullptr : (*it)(pai);
}

QWidget* TelaAberta(const QString& nomeItem) { return registro().abertas.value(nomeItem).data(); }

void DefineTelaAberta(const QString& nomeItem, QWidget* tela) { registro().abertas.insert(nomeItem, tela); }

void AoRegistrarTela(std::function<void(const QString&)> aviso) { registro().aviso = std::move(aviso); }
