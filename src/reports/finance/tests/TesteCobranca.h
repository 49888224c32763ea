/*
 * Adds writers of debtors and their debts to the finance test base. A test calls devedor for a
 * person and then parcela with the same code for each debt, both writing straight to the tables
 * through sql. Due, issue and payment dates are all counted from `hoje`, which SetUp fixes once
 * per test.
 */
#pragma once
// Debtors for the collection screens: persons with their documents, addresses and customer rows,
// and launches with their installments.
#include "TesteFinanceiro.h"

#include "platform/db/Relogio.h"

class TesteCobranca : public TesteFinanceiro {
protected:
    void SetUp() override
    {
        // The base comes first, since it prepares the window and the cost types that parcela's
        // rows refer to.
        TesteFinanceiro::SetUp();
        hoje = zv::db::Relogio::agoraEstacao().date();
    }
    struct Devedor {
        int cd;
        const char* nome;
        const char* existir = "F"; // "F" natural person, "J" company
        const char* cidade = "RECIFE";
        int regiao = 0;            // 0: no customer row
        const char* ser = "C";
    };
    // Writes the person, one document row, one address and, when a region is given, the customer
    // row. Documents and street are the same for each debtor, so tests can tell them apart only by
    // code, name, city, region and identity number.
    void devedor(const Devedor& d)
    {
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (:C, :N, :S, :E, 'S')"),
            {{"C", d.cd}, {"N", QString::fromUtf8(d.nome)}, {"S", QString::fromLatin1(d.ser)}, {"E", QString::fromLatin1(d.existir)}});
        // Any value other than "J" is stored as a natural person.
        if (QLatin1String(d.existir) == QLatin1String("J"))
            sql(QStringLiteral("INSERT INTO P_Juridica (cdPessoa, nmRazao, CGC, dsInscricaoEstadual) VALUES (:C, :N, '12345678000199', 'IE9')"),
                {{"C", d.cd}, {"N", QString::fromUtf8(d.nome) + QStringLiteral(" LTDA")}});
        else
            sql(QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf, dsIdentidade) VALUES (:C, '11122233344', :RG)"),
                {{"C", d.cd}, {"RG", QStringLiteral("RG%1").arg(d.cd)}});
        sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, nmLogradouro, nrNumero, dsBairro, dsCidade, dsUf, dsCep) "
                           "VALUES (:C, 'RUA A', '10', 'CENTRO', :CI, 'PE', '50000000')"),
            {{"C", d.cd}, {"CI", QString::fromUtf8(d.cidade)}});
        // Region 0 leaves the person without a customer row, which allows testing a debtor who has
        // none.
        if (d.regiao)
            sql(QStringLiteral("INSERT INTO Cliente (cdPessoa, cdRegiao, cdPessoa_1) VALUES (:C, :R, 90)"), {{"C", d.cd}, {"R", d.regiao}});
    }
    // By default the installment is unpaid and fell due five days ago. `valor` and `total` are
    // independent: setting one leaves the other at "0".
    struct Parcela {
        const char* ds;
        int pessoa;
        const char* kind = "E";
        const char* valor = "0";   // the installment's value, exact
        int vencimento = -5;       // days from today
        QVariant convenio = {};
        bool paga = false;
        QVariant comissao = {};
        const char* total = "0";   // the launch's value
    };
    // One launch with one installment (document ds + "/1").
    void parcela(const Parcela& p)
    {
        const QString ds = QString::fromLatin1(p.ds);
        const QString kind = QString::fromLatin1(p.kind);
        // Cost type 2 is the 'VENDAS' row inserted by the base class. The issue date is fixed at
        // 40 days ago, so a `vencimento` below -40 falls due before the launch was issued.
        sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, cdTipo, cdConvenio, cdComissao, dtEmissao, nrParcelas, vlValor) "
                           "VALUES (:DS, :P, :ST, 2, :CV, :CO, :EM, 1, :T)"),
            {{"DS", ds}, {"P", p.pessoa}, {"ST", kind}, {"CV", p.convenio}, {"CO", p.comissao}, {"EM", hoje.addDays(-40)},
             {"T", QString::fromLatin1(p.total)}});
        // The value is bound as text, so "0.10" isn't first turned into a binary fraction. A paid
        // installment gets today as its payment date, an unpaid one gets null.
        sql(QStringLiteral("INSERT INTO Parcela (dsLancamento, cdPessoa, dsStatus, dsDocumento, nrParcelas, vlValor, vlAcrescimo, vlDesconto, "
                           "vlAmortizado, dtVencimento, dtPagamento) VALUES (:DS, :P, :ST, :DOC, 1, :V, 0, 0, 0, :VE, :PG)"),
            {{"DS", ds}, {"P", p.pessoa}, {"ST", kind}, {"DOC", ds + QStringLiteral("/1")}, {"V", QString::fromLatin1(p.valor)},
             {"VE", hoje.addDays(p.vencimento)}, {"PG", p.paga ? QVariant(hoje) : QVariant()}});
    }
    QDate hoje;
};
