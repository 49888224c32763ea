/*
 * Seeds rows straight into the tables for the receivables tests, and settles an instalment through
 * the production code. The seeding helpers all write through insere(). Documents carry only the
 * codes of their person and cost centre, which documento() does not create, so a test that needs
 * those rows seeds them itself. baixaComCredito() works on what the given connection can read,
 * listing the instalments again before it settles one.
 */
#pragma once
#include "TesteTelaMdi.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "receivables/baixa/BaixaParcelas.h"

#include <QDate>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <utility>

// The receivables tests: a test database with the data module and the main window, logged-in
// user 7, and seed helpers for persons, cost centres and documents with their instalments.
class TesteReceber : public TesteTelaMdi {
protected:
    using Valores = std::initializer_list<std::pair<QString, QVariant>>;

    void insere(const QString& tabela, Valores valores)
    {
        // The qualified name is needed: inside the class a plain insere would find this method,
        // which hides the namespace function of the same name.
        zv::teste::insere(db(), tabela, valores);
    }
    static QString u(const char* s) { return QString::fromUtf8(s); }
    static QVariant dinheiro(const char* v) { return zv::Currency::deTexto(u(v)).paraVariant(); }
    // A null or non-numeric result reads as 0.
    int conta(const QString& sql, zv::db::Parametros p = {}) { return um(sql, p).toInt(); }

    // A person of kind `ser` with an address in `uf`.
    void pessoa(int codigo, const QString& nome, const QString& ser = QStringLiteral("C"), const QString& ativo = QStringLiteral("S"),
                const QString& uf = QStringLiteral("SP"))
    {
        insere(QStringLiteral("Pessoa"), {{"cdPessoa", codigo}, {"nmPessoa", nome}, {"Ser", ser}, {"dsAtivo", ativo}});
        // The address row is written along with the person, so a test that needs street or city
        // updates it. A Cliente row is not written here.
        insere(QStringLiteral("Endereco"), {{"cdPessoa", codigo}, {"dsUf", uf}});
    }
    void tipoVencimento(int codigo, const QString& tipo, int dia1, int dia2 = 0)
    {
        // Inserts the person's Cliente row, which pessoa() leaves out; a dia2 of 0 is stored as 0,
        // not as null.
        insere(QStringLiteral("Cliente"),
               {{"cdPessoa", codigo}, {"dsPublicoPrivado", tipo}, {"nrDiaVenc", dia1}, {"nrDiaVenc2", dia2}});
    }
    void centroCusto(int codigo, const QString& descricao, const QString& tipo = QStringLiteral("C"))
    {
        insere(QStringLiteral("TpLancto"),
               {{"cdTipo", codigo}, {"dsCusto", descricao}, {"dsStatus", tipo}, {"dsAtivo", QStringLiteral("S")}});
    }
    // A receivable document with its instalments of (value, received, due date).
    struct Parc {
        const char* valor;
        const char* amortizado;
        QDate vencimento;
        QDate pagamento = {};
    };
    void documento(const QString& lancamento, int pessoa, const QString& status, int custo, std::initializer_list<Parc> parcelas,
                   Valores outros = {})
    {
        // The header's value is the sum of the instalments, so the two agree at the start: "1000"
        // and "500" give a document of 1500.
        zv::Currency total;
        for (const Parc& p : parcelas)
            total += zv::Currency::deTexto(u(p.valor));
        insere(QStringLiteral("Lancto"), {{"dsLancamento", lancamento}, {"cdPessoa", pessoa}, {"dsStatus", status},
                                          {"cdTipo", custo}, {"dtEmissao", QDate(2024, 2, 10)},
                                          {"nrParcelas", int(parcelas.size())}, {"vlValor", total.paraVariant()},
                                          {"vlAcrescimo", dinheiro("0")}, {"vlDesconto", dinheiro("0")}});
        // Runs after the insert, so a column given in outros replaces the default written above.
        // Column names cannot be bound and go into the SQL text as they are; the values are bound.
        // The row is matched by dsLancamento alone, so the number must be unique among the test's
        // documents.
        for (const auto& [c, v] : outros)
            zv::db::executa(db(), QStringLiteral("UPDATE Lancto SET %1 = :v WHERE dsLancamento = :l").arg(c),
                            {{"v", v}, {"l", lancamento}});
        int n = 0;
        for (const Parc& p : parcelas) {
            ++n;
            // Here nrParcelas is the instalment's own number, counted from 1, while in Lancto it
            // is how many there are: document "100" in two parts gets "100-1/2" and "100-2/2". The
            // received amount and the payment date are stored independently, and a Parc without a
            // payment date writes a null dtPagamento.
            insere(QStringLiteral("Parcela"),
                   {{"dsLancamento", lancamento}, {"cdPessoa", pessoa}, {"dsStatus", status},
                    {"dsDocumento", QStringLiteral("%1-%2/%3").arg(lancamento).arg(n).arg(parcelas.size())},
                    {"nrParcelas", n}, {"vlValor", dinheiro(p.valor)}, {"vlAcrescimo", dinheiro("0")},
                    {"vlDesconto", dinheiro("0")}, {"vlAmortizado", dinheiro(p.amortizado)},
                    {"dtVencimento", p.vencimento},
                    {"dtPagamento", p.pagamento.isValid() ? QVariant(p.pagamento) : QVariant(QMetaType(QMetaType::QDate))}});
        }
    }

    // On connection `c`, a settlement of customer `pessoa`'s instalment `documento` on 16/03/2026:
    // `credito` of the customer's credit, the rest of `valor` in cash. Answers its receipt.
    static int baixaComCredito(const QSqlDatabase& c, int pessoa, const QString& documento, const char* valor, const char* credito)
    {
        zv::receber::FiltroBaixa f;
        f.cdPessoa = pessoa;
        zv::receber::PedidoEfetivacao b;
        b.cdPessoa = pessoa;
        b.linhas = zv::receber::carregaParcelas(c, f);
        // marcadas runs parallel to linhas, one entry for each line in the same order. If no line
        // has this document, nothing is marked.
        for (const zv::receber::LinhaBaixa& l : b.linhas)
            b.marcadas << (l.documento == documento);
        b.valorBaixa = b.valorSelecao = zv::Currency::deTexto(u(valor));
        b.meios.credito = zv::Currency::deTexto(u(credito));
        // Cash is the remainder, so the means add up to the amount settled: "100" with "30" of
        // credit leaves 70 in cash.
        b.meios.dinheiro = b.valorBaixa - b.meios.credito;
        b.usaCredito = true;
        b.dtBaixa = QDate(2026, 3, 16);
        b.operador = 40;
        return zv::receber::efetuaBaixa(c, b).nrRecibo.toInt();
    }
};
