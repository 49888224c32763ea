/*
 * Seeds a test database and a logged-in session, then opens an entry screen from its menu item and
 * types into it through the widgets. SetUp registers the screens before abre asks CriaTela for
 * one. abre swaps the card dialog for a callback that fills m_cartoes, and preenche moves the
 * focus and types, so the screen's own handlers do the work. Tests read the stored result back
 * through conta and dinheiroDe. The login state lives outside the fixture, so SetUp writes it and
 * TearDown puts back bank control and the shift.
 */
#pragma once
#include "TesteTelaMdi.h"
#include "NomeadosTeste.h"
#include "frame/session/EstadoLogin.h"
#include "frame/shell/RegistroTelas.h"
#include "payables/RegistroPagar.h"
#include "payables/despesas/LancamentoQuitado.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QList>
#include <QVariant>
#include <initializer_list>
#include <utility>

// The expense and revenue entry tests: user 7, start-up date 31/03/2024, bank control off; cost
// types of both kinds, creditors and debtors with their addresses, bank 341 with one active account
// (cdConta 1, "12345-6", credit account "1.1.02"); the card dialog replaced by a recorder.
class TesteLancamentoQuitado : public TesteTelaMdi {
protected:
    using Valores = std::initializer_list<std::pair<QString, QVariant>>;

    void SetUp() override
    {
        // The base goes first because the inserts below need its db().
        TesteTelaMdi::SetUp();
        auto& l = EstadoLogin().Permissoes[0];
        l[0] = u("254");
        // Starts at 1 so that the code in slot 0 is kept; slots 1 to 6 get the mark.
        for (int i = 1; i <= 6; ++i)
            l[i] = u("X");
        EstadoLogin().ControleBancario = false;
        // With the run date pinned, dates taken from it do not change with the day the tests run.
        zv::db::Relogio::fixaDataExecucao(QDate(2024, 3, 31));
        insere(u("TpLancto"), {{"cdTipo", 1}, {"dsCusto", u("Aluguel")}, {"dsStatus", u("D")}, {"dsAtivo", u("S")},
                               {"dsMemo", u("Aluguel da loja")}});
        // Unlike Aluguel this cost type has no dsMemo, so both cases are at hand.
        insere(u("TpLancto"), {{"cdTipo", 2}, {"dsCusto", u("Energia")}, {"dsStatus", u("D")}, {"dsAtivo", u("S")}});
        insere(u("TpLancto"), {{"cdTipo", 3}, {"dsCusto", u("Serviços prestados")}, {"dsStatus", u("C")}, {"dsAtivo", u("S")}});
        // 20 and 30 share the state SE while 21 and 31 have one each, so a choice by state can be
        // told from a choice by kind.
        pessoa(20, u("Distribuidora Alfa"), u("F"), u("SE"));
        pessoa(21, u("Zeta Credores"), u("D"), u("BA"));
        pessoa(30, u("Ana Cliente"), u("C"), u("SE"));
        pessoa(31, u("Bruno Cliente"), u("C"), u("AL"));
        insere(u("Banco"), {{"cdBanco", 341}, {"nmBanco", u("ITAU")}});
        insere(u("Conta"), {{"cdConta", 1}, {"cdBanco", 341}, {"nrConta", u("12345-6")}, {"nrAgencia", 1234}, {"ativo", 1},
                            {"nmConta", u("Movimento")}, {"dsContaCredito", u("1.1.02")}});
        zv::pagar::registraTelas();
        zv::teste::poeCentrosDaLoja(db());
        zv::teste::poePessoas(db(), {1, 7});
    }
    void TearDown() override
    {
        // A test may turn bank control on or set a shift; both are cleared so the next test does
        // not inherit them.
        EstadoLogin().ControleBancario = false;
        EstadoLogin().TurnoAtual.clear();
        TesteTelaMdi::TearDown();
    }

    static QString u(const char* s) { return QString::fromUtf8(s); }
    // Takes text with a decimal comma, such as "10,50", so no binary fraction touches the cents.
    static zv::Currency moeda(const char* v) { return zv::Currency::deTexto(u(v)); }
    void insere(const QString& tabela, Valores valores) { zv::teste::insere(db(), tabela, valores); }
    int conta(const QString& sql, zv::db::Parametros p = {}) { return um(sql, p).toInt(); }
    zv::Currency dinheiroDe(const QString& sql, zv::db::Parametros p = {}) { return zv::Currency::deVariant(um(sql, p)); }

    void pessoa(int codigo, const QString& nome, const QString& ser, const QString& uf)
    {
        insere(u("Pessoa"), {{"cdPessoa", codigo}, {"nmPessoa", nome}, {"Ser", ser}, {"dsAtivo", u("S")}});
        insere(u("Endereco"), {{"cdPessoa", codigo}, {"dsUf", uf}});
    }

    // Address rows without the one-row key, as a database that took several rows per person.
    void enderecosRepetidos(std::initializer_list<std::pair<int, const char*>> linhas)
    {
        // The new definition holds just these two columns and no key, so the same code may come
        // twice, as in {20, "SE"}, {20, "BA"}.
        trocaTabela(u("Endereco"), u("cdPessoa INTEGER NOT NULL, dsUf VARCHAR(2)"));
        for (const auto& [codigo, uf] : linhas)
            insere(u("Endereco"), {{"cdPessoa", codigo}, {"dsUf", u(uf)}});
    }

    // Opens the screen of a menu item as the menu does, shown.
    template <typename T>
    T* abre(const char* item)
    {
        // The cast gives null both when no screen was made and when it is of another class. The
        // function returns a value, so it cannot use ASSERT: it records the failure and the caller
        // must cope with null.
        auto* t = qobject_cast<T*>(CriaTela(u(item), nullptr));
        EXPECT_NE(t, nullptr);
        if (!t)
            return nullptr;
        // Set before the screen is shown. Answering gravado = true makes the screen go on as if
        // the card had been saved.
        t->geraCartao = [this](const zv::receber::PedidoCartaoBaixa& c) {
            m_cartoes.append(c);
            zv::receber::ResultadoCartaoBaixa r;
            r.gravado = true;
            return r;
        };
        t->mostra();
        zv::teste::processa();
        return t;
    }

    // Fills the entry as a user would: launch, person code, cost type code and the amounts by
    // field name; then confirms.
    void preenche(zv::pagar::TFrmLancamentoQuitado* t, const QString& lancamento, const QString& codigo, const QString& custo,
                  std::initializer_list<std::pair<const char*, const char*>> valores)
    {
        // Emptied first so that a second call on the same screen does not add to the earlier text.
        t->EdtLancamento->clear();
        t->CbxCustC->clear();
        zv::teste::digita(t->EdtLancamento, lancamento);
        t->CbxCredDevC->setFocus();
        t->CbxCredDevC->lineEdit()->clear();
        zv::teste::digita(t->CbxCredDevC, codigo);
        zv::teste::digita(t->CbxCustC, custo);
        for (const auto& [nome, valor] : valores) {
            auto* e = zv::teste::acha<QLineEdit>(t, u(nome));
            e->setFocus();
            // Selecting the whole text makes the typed amount replace what the field shows instead
            // of joining it.
            e->selectAll();
            zv::teste::digita(e, u(valor));
        }
        // Taking the focus away from the last amount lets its leave handling run before the test
        // looks at the screen.
        t->EdtObs->setFocus();
        zv::teste::processa();
    }

    QList<zv::receber::PedidoCartaoBaixa> m_cartoes;
};
