#pragma once
#include "../RegistroSubsistemas.h"
#include "TestePrincipal.h"
#include "frame/forms/MdCadastro.h"
#include "frame/shell/RegistroTelas.h"
#include "platform/db/Esquema.h"

#include <QApplication>

// Every subsystem's screens and hooks, registered once per test program as the program's main
// registers them; every test of the program that opens screens goes through here.
inline void registraTodasAsTelas()
{
    static const bool feito = [] {
        registraSubsistemas();
        return true;
    }();
    (void)feito;
}

// The item's screen built under `pai`, or none when it refuses to be built (the menu item asks for a
// password or a choice first, or the screen needs what the test database lacks).
inline QWidget* criaTelaOuNada(const QString& item, QWidget* pai)
{
    try {
        return CriaTela(item, pai);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Whether the item's screen is a registry (built and thrown away: the menu item may ask for a
// password or a choice before a screen of another kind).
inline bool ehCadastro(const QString& item, QWidget* pai)
{
    QWidget* tela = criaTelaOuNada(item, pai);
    const bool cadastro = qobject_cast<TFrmMdCadastro*>(tela) != nullptr;
    delete tela;
    zv::teste::processa();
    return cadastro;
}

// A registry turned to its data page and, where Novo is enabled, to a new record, as the user does.
inline void paraNovoRegistro(TFrmMdCadastro* t)
{
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
    zv::teste::processa();
    if (t->BtnMdNovo->isEnabled())
        zv::teste::clica(t->BtnMdNovo);
    zv::teste::processa();
}

// The main window over every screen of the program, on the whole schema, with user 7 granted every
// right (the boxes are reached as a user allowed to change the records reaches them), shown and
// active: the start of the tests that walk every screen of the menu.
class TestePrincipalCompleto : public TestePrincipal {
protected:
    void SetUp() override
    {
        TestePrincipal::SetUp();
        registraTodasAsTelas();
        zv::db::aplicaEsquema(db());
        EstadoLogin().cdUsuario = QStringLiteral("7");
        for (int tag = 1; tag < 900; ++tag)
            permite(tag, QStringLiteral("NAEVIB"));
        p->show();
        QApplication::setActiveWindow(p);
        zv::teste::processa();
    }
};
