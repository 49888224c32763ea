#pragma once
#include "domain/documentos/ParcelaListada.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace zv::boletos {

// A customer as the pre-printed slip screen offers it (names, documents and main address).
struct TClienteBloquete {
    int codigo = 0;
    QString nome;
    QString tipo;         // Pessoa.Existir: "J" company, "F" natural person
    QString razao;        // company name, or a natural person's identity
    QString cgcCpf;       // CNPJ or CPF as stored (an alphanumeric CNPJ holds letters)
    QString complemento;
    QString bairro;
    QString cidade;
    QString cep;
    QString uf;

    bool empresa() const { return tipo == QLatin1String("J"); }
    // The name printed as payer: the company name of a company, else the name.
    QString nomeSacado() const;
    // The CNPJ ("99.999.999/9999-99") or, for a natural person ("F"), the CPF ("999.999.999-99").
    QString documentoFormatado() const;
};

// One open receivable instalment of the grid, with its mark.
struct TLinhaBloquete {
    bool marcada = false;
    QString lancamento;
    QString documento;
    QDate emissao;
    QDate vencimento;
    zv::Currency acrescimo;  // the launch's
    zv::Currency desconto;   // the launch's
    zv::Currency valor;      // instalment value plus its surcharge
    zv::Currency amortizado; // paid plus discount
    zv::Currency saldo;
    QString observacao;
    TParcelaListada listada; // the row as the list read it, for the print's re-read
};

// The pre-printed slip screen without its widgets: the customers, a customer's open instalments,
// the marks (at most ten), the count and value they make, and the write before printing.
class TModeloBloquete {
public:
    static constexpr int MaximoDocumentos = 10;

    // Every customer by name.
    static QList<TClienteBloquete> clientes(const QSqlDatabase& db);
    // The printed address line: the street of a company's address, else street "," number.
    static QString enderecoSacado(const QSqlDatabase& db, int cdPessoa);

    // The customer's open receivable instalments due (or, with porEmissao, issued) in the period,
    // both ends included, by due date, none marked; count 0 and value 0,00.
    void carrega(const QSqlDatabase& db, int cdPessoa, bool porEmissao, const QDate& inicio, const QDate& fim);
    void limpa();

    enum class Marcacao { Marcada, Desmarcada, Limite };
    // The double click on a row: marks it (adding its balance to the value and one to the count,
    // the due date taking the row's) unless ten are marked; unmarks a marked one (taking its
    // balance and one from the count, unless the value reads 0,00).
    Marcacao alterna(int linha);

    const QList<TLinhaBloquete>& linhas() const { return m_linhas; }
    QList<TLinhaBloquete> marcadas() const;
    int quantidade() const { return m_quantidade; }
    zv::Currency valor() const { return m_valor; }
    void defineValor(zv::Currency v) { m_valor = v; }
    // The due date the last mark proposes (invalid when none did).
    QDate vencimento() const { return m_vencimento; }

    // Before printing, in one transaction: the marked instalments read again under their locks
    // and compared with the list (one another station paid, changed or gave a slip since refuses
    // the print with zv::dominio::ParcelasMudaram, naming it); with a document number, every marked
    // instalment's observation becomes it (an empty number leaves them as they are); then the
    // event "Impressão de boleto bancario Pre-impresso" (option "14"). Throws when anything fails,
    // and then nothing is kept.
    static void gravaImpressao(const QSqlDatabase& db, int cdPessoa, const QList<TLinhaBloquete>& marcadas,
                               const QString& documento);

private:
    QList<TLinhaBloquete> m_linhas;
    int m_quantidade = 0;
    zv::Currency m_valor;
    QDate m_vencimento;
};

} // namespace zv::boletos
