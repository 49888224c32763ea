/*
 * Prepares the login state, a fixed run date and the base registries for settlement tests, and
 * offers helpers that write documents and count what a settlement recorded. `SetUp` must run
 * before any helper, since it seeds the two cost centres that documents refer to. A test typically
 * calls `contasDoDia` and, when it needs a bank, `contaBancaria`, then works the screen and checks
 * the tables. The login state lives outside the fixture, so `TearDown` puts back the bank control
 * and the shift.
 */
#pragma once
#include "TesteTelaMdi.h"
#include "NomeadosTeste.h"
#include "frame/session/EstadoLogin.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"

#include <QDate>
#include <QVariant>
#include <initializer_list>
#include <utility>

// The batch settlement tests: logged-in user 7 with the settle right of tags 25 and 26, bank
// control off, the start-up date 31/03/2024, and seed helpers for persons, cost centres,
// documents with their instalments, banks and accounts.
class TesteBaixaData : public TesteTelaMdi {
protected:
    using Valores = std::initializer_list<std::pair<QString, QVariant>>;

    void SetUp() override
    {
        TesteTelaMdi::SetUp();
        // Each tag needs its own row index; reusing an index would replace the earlier right.
        direito(0, "25");
        direito(1, "26");
        EstadoLogin().ControleBancario = false;
        EstadoLogin().TurnoAtual = QStringLiteral("1");
        // The run date is pinned so that the results do not depend on the day the tests run. It is
        // also the due date of the first instalment and of the other creditor's document in
        // `contasDoDia`.
        zv::db::Relogio::fixaDataExecucao(QDate(2024, 3, 31));
        insere(QStringLiteral("TpLancto"), {{"cdTipo", 1}, {"dsCusto", u("Fornecedores")}, {"dsStatus", u("D")}, {"dsAtivo", u("S")}});
        insere(QStringLiteral("TpLancto"), {{"cdTipo", 2}, {"dsCusto", u("Vendas a prazo")}, {"dsStatus", u("C")}, {"dsAtivo", u("S")}});
        zv::teste::poeCentrosDaLoja(db());
        zv::teste::poePessoas(db(), {7});
    }
    void TearDown() override
    {
        // The shared login fields are cleared before the base class tears down, so that the next
        // test does not inherit them.
        EstadoLogin().ControleBancario = false;
        EstadoLogin().TurnoAtual.clear();
        TesteTelaMdi::TearDown();
    }

    static QString u(const char* s) { return QString::fromUtf8(s); }
    static QVariant dinheiro(const char* v) { return zv::Currency::deTexto(u(v)).paraVariant(); }
    static zv::Currency moeda(const char* v) { return zv::Currency::deTexto(u(v)); }
    void insere(const QString& tabela, Valores valores) { zv::teste::insere(db(), tabela, valores); }
    int conta(const QString& sql, zv::db::Parametros p = {}) { return um(sql, p).toInt(); }
    zv::Currency dinheiroDe(const QString& sql, zv::db::Parametros p = {}) { return zv::Currency::deVariant(um(sql, p)); }

    // Fills one row of the permission table: slot 0 holds the tag and slots 1 to 6 are all marked
    // "X", which grants every right of that tag.
    void direito(int linha, const char* tag)
    {
        auto& l = EstadoLogin().Permissoes[linha];
        l[0] = u(tag);
        for (int i = 1; i <= 6; ++i)
            l[i] = u("X");
    }
    void pessoa(int codigo, const QString& nome)
    {
        insere(QStringLiteral("Pessoa"), {{"cdPessoa", codigo}, {"nmPessoa", nome}, {"Ser", u("F")}, {"dsAtivo", u("S")}});
    }

    // One instalment as a test writes it; the trailing fields can be left out for an unpaid one.
    // `amortizado` and `pagamento` are stored separately and neither implies the other, so a paid
    // instalment has to give both.
    struct Parc {
        const char* valor;
        QDate vencimento;
        const char* amortizado = "0";
        QDate pagamento = {};
    };
    // A document of `pessoa` under launch `lancamento` ("A" payable of cost centre 1, "B" receivable of
    // cost centre 2), its instalments "<launch>-n/count"; `convenio` > 0 makes it a card document.
    void documento(const QString& lancamento, int pessoa, const QString& status, int custo, std::initializer_list<Parc> parcelas,
                   int convenio = 0)
    {
        // The launch value is the sum of the instalments, so the two cannot disagree: the seven of
        // launch 4711 make 6 x 14.29 + 14.26 = 100.00.
        zv::Currency total;
        for (const Parc& p : parcelas)
            total += moeda(p.valor);
        insere(QStringLiteral("Lancto"), {{"dsLancamento", lancamento}, {"cdPessoa", pessoa}, {"dsStatus", status},
                                          {"cdTipo", custo}, {"dtEmissao", QDate(2024, 3, 1)},
                                          {"nrParcelas", int(parcelas.size())}, {"vlValor", total.paraVariant()},
                                          {"cdConvenio", convenio > 0 ? QVariant(convenio) : QVariant(QMetaType(QMetaType::Int))}});
        // In Lancto nrParcelas is the number of instalments, but in Parcela it is the position,
        // counted from 1. The second of seven under 4711 gets nrParcelas 2 and document
        // "4711-2/7".
        int n = 0;
        for (const Parc& p : parcelas) {
            ++n;
            insere(QStringLiteral("Parcela"),
                   {{"dsLancamento", lancamento}, {"cdPessoa", pessoa}, {"dsStatus", status},
                    {"dsDocumento", QStringLiteral("%1-%2/%3").arg(lancamento).arg(n).arg(parcelas.size())},
                    {"nrParcelas", n}, {"vlValor", dinheiro(p.valor)}, {"vlAcrescimo", dinheiro("0")},
                    {"vlDesconto", dinheiro("0")}, {"vlAmortizado", dinheiro(p.amortizado)},
                    {"dtVencimento", p.vencimento},
                    {"dtPagamento", p.pagamento.isValid() ? QVariant(p.pagamento) : QVariant(QMetaType(QMetaType::QDate))}});
        }
    }
    // Launch 4711 of 100,00 in seven instalments of 30 days from 31/03/2024, creditor 20, and
    // one instalment of another creditor (21) due the same day.
    void contasDoDia()
    {
        pessoa(20, u("Distribuidora Alfa"));
        pessoa(21, u("Papelaria Beta"));
        QList<Parc> ps;
        // 100.00 / 7 rounds to 14.29, and seven of those would make 100.03, so the last instalment
        // gives back the 0.03. On the pinned date 14.29 of this launch and the 250.00 below fall
        // due, 264.29 in all.
        documento(u("4711"), 20, u("A"), 1,
                  {{"14.29", QDate(2024, 3, 31)}, {"14.29", QDate(2024, 4, 30)}, {"14.29", QDate(2024, 5, 30)},
                   {"14.29", QDate(2024, 6, 29)}, {"14.29", QDate(2024, 7, 29)}, {"14.29", QDate(2024, 8, 28)},
                   {"14.26", QDate(2024, 9, 27)}});
        documento(u("880"), 21, u("A"), 1, {{"250", QDate(2024, 3, 31)}});
    }
    // Bank 341 agency 1234 with the active account "12345-6" (credit account "1.1.02") and an
    // inactive one.
    void contaBancaria()
    {
        insere(QStringLiteral("Banco"), {{"cdBanco", 341}, {"nmBanco", u("ITAU")}});
        // Both accounts share the bank and the agency, so a choice by those two alone finds both;
        // `ativo` tells them apart.
        insere(QStringLiteral("Conta"), {{"cdConta", 1}, {"cdBanco", 341}, {"nrConta", u("12345-6")}, {"nrAgencia", 1234},
                                         {"ativo", 1}, {"nmConta", u("Movimento")}, {"dsContaCredito", u("1.1.02")}});
        insere(QStringLiteral("Conta"), {{"cdConta", 2}, {"cdBanco", 341}, {"nrConta", u("99999-0")}, {"nrAgencia", 1234},
                                         {"ativo", 0}, {"nmConta", u("Encerrada")}});
    }
    // Adds up the rows of the five tables into one figure, to be compared before and after an
    // action; an unchanged figure means no net rows were added. Changes to existing rows, and
    // anything in Lancto or Parcela, do not show here.
    int linhasGravadas()
    {
        return conta(u("SELECT (SELECT COUNT(*) FROM Recibo) + (SELECT COUNT(*) FROM IteRecibo) + (SELECT COUNT(*) FROM Caixa)"
                       " + (SELECT COUNT(*) FROM LogEventos) + (SELECT COUNT(*) FROM MovConta)"));
    }
};
