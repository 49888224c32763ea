/*
 * Seeds people, cost centres and payable documents so that the payables data page can be loaded
 * and saved against known rows. `SetUp` logs in user 7 and writes the registries; each test then
 * calls `documento` for the launches it needs. Documents refer to cost centre 5 from `SetUp` and
 * to a person code that the test chooses, so a creditor outside the seeded ones has to be written
 * with `credor` first.
 */
#pragma once
#include "TesteCadastroMenu.h"
#include "TesteBanco.h"
#include "Tela.h"
#include "frame/session/EstadoLogin.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"

#include <QDate>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <utility>

// The payables data page and save tests: the main window on a test database, user 7, and seeds
// for creditors, carriers, cost centres and payable documents with their instalments.
class TesteDadosPagar : public TesteCadastroMenu {
protected:
    using Valores = std::initializer_list<std::pair<QString, QVariant>>;

    void SetUp() override
    {
        TesteCadastroMenu::SetUp();
        // The user is set after the base set-up, so these values are the ones in force when the
        // test body starts.
        EstadoLogin().cdUsuario = QStringLiteral("7");
        EstadoLogin().nmUsuario = QStringLiteral("ANA");
        credor(20, u("Fornecedor Alfa"), u("F"));
        credor(21, u("Fornecedor Beta"), u("F"));
        credor(40, u("Cartão Visa"), u("T"));
        credor(30, u("Transportes Rápidos"), u("P"));
        // `credor` adds an extra registry row for suppliers alone, so the carrier's row is written
        // here by hand.
        insere(u("Transportadora"), {{"cdPessoa", 30}});
        insere(u("TpLancto"), {{"cdTipo", 5}, {"dsCusto", u("Despesas gerais")}, {"dsStatus", u("D")}, {"dsAtivo", u("S")}});
        insere(u("TpLancto"), {{"cdTipo", 24}, {"dsCusto", u("Fretes")}, {"dsStatus", u("D")}, {"dsAtivo", u("S")}});
    }

    void insere(const QString& tabela, Valores valores) { zv::teste::insere(db(), tabela, valores); }
    static QString u(const char* s) { return QString::fromUtf8(s); }
    static QVariant dinheiro(const char* v) { return zv::Currency::deTexto(u(v)).paraVariant(); }
    static zv::Currency reais(const char* v) { return zv::Currency::deTexto(u(v)); }
    int conta(const QString& consulta, zv::db::Parametros p = {}) { return um(consulta, p).toInt(); }

    // A person with an address; a supplier also gets its supplier row.
    void credor(int codigo, const QString& nome, const QString& ser)
    {
        insere(u("Pessoa"), {{"cdPessoa", codigo}, {"nmPessoa", nome}, {"Ser", ser}, {"dsAtivo", u("S")}});
        insere(u("Endereco"), {{"cdPessoa", codigo}, {"dsUf", u("SE")}});
        // Other kinds, such as the "T" and "P" people of `SetUp`, stay without a supplier row.
        if (ser == u("F"))
            insere(u("Fornecedor"), {{"cdPessoa", codigo}});
    }

    // `amortizado` has no useful default: leaving it out gives a null text, so write "0" for an
    // unpaid instalment. An omitted `pagamento` is stored as a NULL date.
    struct Parc {
        const char* valor;
        const char* amortizado;
        QDate vencimento;
        QDate pagamento = {};
    };
    // A payable document ("A", cost centre 5) with its instalments of (value, paid, due date).
    void documento(const QString& lancamento, int pessoa, std::initializer_list<Parc> parcelas, Valores outros = {})
    {
        zv::Currency total;
        for (const Parc& p : parcelas)
            total += reais(p.valor);
        // The author and change date are those of user 3 on 02/03/2024, unlike the logged-in user
        // 7, so a test can see whether a save rewrote them.
        insere(u("Lancto"), {{"dsLancamento", lancamento}, {"cdPessoa", pessoa}, {"dsStatus", u("A")}, {"cdTipo", 5},
                             {"dtEmissao", QDate(2024, 3, 1)}, {"nrParcelas", int(parcelas.size())},
                             {"vlValor", total.paraVariant()}, {"vlAcrescimo", dinheiro("0")}, {"vlDesconto", dinheiro("0")},
                             {"dsUsuario", u("3 JOSE DA SILVA SAURO")}, {"dtAlteracao", QDate(2024, 3, 2)}});
        // `outros` replaces launch columns after the insert. The column name is put into the
        // statement as text because a name cannot be bound. The match is by launch number alone,
        // so give each document its own number. Instalments are not recalculated: a new vlValor
        // here leaves their sum as it was.
        for (const auto& [c, v] : outros)
            zv::db::executa(db(), u("UPDATE Lancto SET %1 = :v WHERE dsLancamento = :l").arg(c), {{"v", v}, {"l", lancamento}});
        int n = 0;
        for (const Parc& p : parcelas) {
            ++n;
            // For launch 500 with two instalments the documents are "500-1/2" and "500-2/2".
            insere(u("Parcela"),
                   {{"dsLancamento", lancamento}, {"cdPessoa", pessoa}, {"dsStatus", u("A")},
                    {"dsDocumento", u("%1-%2/%3").arg(lancamento).arg(n).arg(parcelas.size())}, {"nrParcelas", n},
                    {"vlValor", dinheiro(p.valor)}, {"vlAcrescimo", dinheiro("0")}, {"vlDesconto", dinheiro("0")},
                    {"vlAmortizado", dinheiro(p.amortizado)}, {"dtVencimento", p.vencimento},
                    {"dtPagamento", p.pagamento.isValid() ? QVariant(p.pagamento) : QVariant(QMetaType(QMetaType::QDate))}});
        }
    }
};
