/*
 * Provides seed helpers that write people, cost centres and payable documents straight into the
 * test database, with no screen involved. A test creates the person and the cost centre first,
 * then calls documento, which derives the header from the instalments it is given. Amounts are
 * passed as text with a decimal comma and turned into Currency. The fixture adds no SetUp of its
 * own, so nothing is seeded until a test or a derived fixture asks for it.
 */
#pragma once
#include "TesteTelaMdi.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"

#include <QDate>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <utility>

// The payables list and deletion tests: a test database with the data module and the main window,
// logged-in user 7, and seeds for creditors, cost centres and payable documents.
class TesteListaPagar : public TesteTelaMdi {
protected:
    using Valores = std::initializer_list<std::pair<QString, QVariant>>;

    static QString u(const char* s) { return QString::fromUtf8(s); }
    static QVariant dinheiro(const char* v) { return zv::Currency::deTexto(u(v)).paraVariant(); }
    // A null that still carries the date type, for binding an unset date to a column.
    static QVariant semData() { return QVariant(QMetaType(QMetaType::QDate)); }
    int conta(const QString& sql, zv::db::Parametros p = {}) { return um(sql, p).toInt(); }
    void insere(const QString& tabela, Valores valores) { zv::teste::insere(db(), tabela, valores); }

    void pessoa(int codigo, const QString& nome, const QString& ser = QStringLiteral("F"))
    {
        insere(QStringLiteral("Pessoa"), {{"cdPessoa", codigo}, {"nmPessoa", nome}, {"Ser", ser}, {"dsAtivo", "S"}});
        insere(QStringLiteral("Endereco"), {{"cdPessoa", codigo}, {"dsUf", "SE"}});
    }
    // A card administrator (kind "T" with its card row).
    void administradora(int codigo, const QString& nome)
    {
        // Goes through pessoa, so an administrator also has its address row.
        pessoa(codigo, nome, QStringLiteral("T"));
        insere(QStringLiteral("Cartao"), {{"cdPessoa", codigo}, {"nrTaxa", 2.5}});
    }
    void centroCusto(int codigo, const QString& descricao, const QString& tipo = QStringLiteral("D"))
    {
        insere(QStringLiteral("TpLancto"), {{"cdTipo", codigo}, {"dsCusto", descricao}, {"dsStatus", tipo}, {"dsAtivo", "S"}});
    }

    // The first three fields are needed; an instalment given with those alone is stored with no
    // payment date, note or slip.
    struct Parc {
        const char* valor;
        const char* amortizado;
        QDate vencimento;
        QDate pagamento = {};
        QString observacao = {};
        QString boleto = {};
    };
    // A payable document with its instalments; `outros` sets further header columns.
    void documento(const QString& lancamento, int pessoa, const QString& status, int custo, std::initializer_list<Parc> parcelas,
                   Valores outros = {})
    {
        // The header value is the sum of the instalments: "50,00" and "50,00" store 100,00.
        // Additions and discounts stay at zero.
        zv::Currency total;
        for (const Parc& p : parcelas)
            total += zv::Currency::deTexto(u(p.valor));
        insere(QStringLiteral("Lancto"), {{"dsLancamento", lancamento}, {"cdPessoa", pessoa}, {"dsStatus", status},
                                          {"cdTipo", custo}, {"dtEmissao", QDate(2024, 3, 1)},
                                          {"nrParcelas", int(parcelas.size())}, {"vlValor", total.paraVariant()},
                                          {"vlAcrescimo", dinheiro("0")}, {"vlDesconto", dinheiro("0")}});
        // Applied as updates after the insert because `outros` may name a column already written,
        // such as cdTipo, and the later value must win. A column name cannot be bound, so it is
        // put into the text and must be a real column of Lancto; the value is bound.
        for (const auto& [c, v] : outros)
            zv::db::executa(db(), QStringLiteral("UPDATE Lancto SET %1 = :v WHERE dsLancamento = :l AND cdPessoa = :p").arg(c),
                            {{"v", v}, {"l", lancamento}, {"p", pessoa}});
        // Raised before use, so numbering starts at 1: launch "100" with two instalments gives
        // documents "100-1/2" and "100-2/2".
        int n = 0;
        for (const Parc& p : parcelas) {
            ++n;
            // An invalid payment date and empty note or slip texts become typed nulls, so the
            // columns hold NULL and not an empty value.
            insere(QStringLiteral("Parcela"),
                   {{"dsLancamento", lancamento}, {"cdPessoa", pessoa}, {"dsStatus", status},
                    {"dsDocumento", QStringLiteral("%1-%2/%3").arg(lancamento).arg(n).arg(parcelas.size())},
                    {"nrParcelas", n}, {"vlValor", dinheiro(p.valor)}, {"vlAcrescimo", dinheiro("0")},
                    {"vlDesconto", dinheiro("0")}, {"vlAmortizado", dinheiro(p.amortizado)},
                    {"dtVencimento", p.vencimento},
                    {"dtPagamento", p.pagamento.isValid() ? QVariant(p.pagamento) : semData()},
                    {"dsObservacao", p.observacao.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(p.observacao)},
                    {"dsBoleto", p.boleto.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(p.boleto)}});
        }
    }
};
