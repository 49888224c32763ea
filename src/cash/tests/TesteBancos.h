/*
 * SetUp prepares the session and the main window, and the helpers then insert rows by SQL, open a
 * screen by menu item and tag, and start a new record. Rows go in before the screen is opened when
 * a test expects to find them listed.
 */
#pragma once
#include "TesteCadastroMenu.h"
#include "cash/RegistroCaixa.h"
#include "frame/forms/MdCadastro.h"
#include "frame/shell/RegistroTelas.h"
#include "frame/session/EstadoLogin.h"
#include "Tela.h"

#include <QApplication>

// The bank and account registries opened from their menu items, on a test database, as user 7.
class TesteBancos : public TesteCadastroMenu {
protected:
    void SetUp() override
    {
        TesteCadastroMenu::SetUp();
        // The registration outlives a single test of the process, so it is repeated only when
        // "MiBancos" has no screen.
        if (!TemTela(QStringLiteral("MiBancos")))
            zv::caixa::registraTelas();
        EstadoLogin().cdUsuario = QStringLiteral("7");
        p->show();
        // Qt reports a focus widget only for the active window, and the tests check where the
        // focus is.
        QApplication::setActiveWindow(p);
        zv::teste::processa();
    }

    template <class T>
    T* abre(const char* item, int tag, const QString& modos = QStringLiteral("VNAEI"))
    {
        return abreItem<T>(item, tag, modos);
    }

    // New, as the user reaches it: the data page first, then the button.
    static void novo(TFrmMdCadastro* t)
    {
        pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
        botao(t, "BtnMdNovo")->click();
        zv::teste::processa();
    }

    void banco(int codigo, const QString& nome, const QString& conta = {})
    {
        // An empty account is stored as NULL, not as empty text.
        sql(QStringLiteral("INSERT INTO Banco (cdBanco, nmBanco, ContaCorrente, NossoNumero, sequencialRemessa) "
                           "VALUES (:c, :n, :cc, 0, 0)"),
            {{"c", codigo}, {"n", nome}, {"cc", conta.isEmpty() ? QVariant() : QVariant(conta)}});
    }
    void conta(int cdConta, int cdBanco, const QString& nrConta, int agencia = 501)
    {
        sql(QStringLiteral("INSERT INTO Conta (cdConta, cdBanco, nrConta, nrAgencia, nmConta, ativo) VALUES (:cd, :b, :n, :a, :d, 1)"),
            {{"cd", cdConta}, {"b", cdBanco}, {"n", nrConta}, {"a", agencia}, {"d", QStringLiteral("CONTA ") + nrConta}});
    }
};
