#pragma once
#include "domain/caixa/Banco.h"
#include "platform/core/Currency.h"
#include "slips/motor/ComponenteBoleto.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

// The records of a bank return file, without widgets: the load into the connection's scratch
// table and into table Retorno (once per slip number and occurrence), the lists of the "Retorno"
// and "Baixa Automática" pages and the rows of their prints.
namespace zv::boletos {

// One record of a return file as the slip engine reads it. `ocorrencia` is the bank's two-digit
// code, a hyphen and the bank's wording ("06 - Liquidação normal").
struct TituloRetorno {
    QString ocorrencia;
    QString nossoNumero;
    QString documento;
    QDate dtVencimento;
    QDate dtOcorrencia;
    zv::Currency valorDocumento;
    zv::Currency valorDespesaCobranca;
    zv::Currency valorJuros;
};

// The engine's records of a return file as the load takes them.
QList<TituloRetorno> titulosRetorno(const QList<TRegistroRetorno>& registros);

// The slip number that is never stored nor settled.
inline constexpr const char* NossoNumeroVazio = "000000000000000";
// The customer name of a record whose slip belongs to nobody.
inline constexpr const char* ClienteAvulso = "Avulso";

// The two-digit code of an occurrence text: the part before the first "-" or "–", trimmed.
QString codigoOcorrencia(const QString& ocorrencia);
// Whether the occurrence is a payment ("06").
bool ocorrenciaPaga(const QString& ocorrencia);
// An occurrence text as the filter box compares it: upper case, without accents.
QString textoFiltroOcorrencia(const QString& ocorrencia);
// A slip number as the settlement compares it: its digits without leading zeros (empty when it
// has no digit other than zeros).
QString numeroComparavel(const QString& nossoNumero);

// The name of the connection's scratch table of the last loaded file.
QString tabelaRetornoCarga();

struct ResultadoCargaRetorno {
    QStringList tipos;   // "TODOS" and every occurrence text of the file, once, in file order
    int carregados = 0;  // records that passed the filter (rows of the scratch table)
    int armazenados = 0; // records new to table Retorno
};

// Loads a return file's records read for the return bank account: empties (or creates) the
// scratch table and, in one transaction, writes each record passing the filter ("TODOS" or its
// occurrence text, compared upper-cased and without accents) into it with its customer, and into
// Retorno when the pair (slip number, occurrence) is new there. A failure rolls the whole file
// back and throws zv::Erro naming the record: number, blank, occurrence,
// "Não foi possível salvar os dados, tente novamente!", line break, "Motivo: " and the cause.
ResultadoCargaRetorno carregaRetorno(const QSqlDatabase& db, const QList<TituloRetorno>& titulos, const TBanco& banco,
                                     const QString& filtro, const QString& arquivo, const QDate& dtArquivo);

// One row of the return grid, from the scratch table.
struct LinhaRetorno {
    QString ocorrencia;
    QString nomeCliente;
    QString nossoNumero;
    QString documento;
    QDate dtVencimento;
    QDate dtOcorrencia;
    zv::Currency valorDocumento;
    zv::Currency valorDespesaCobranca;
    zv::Currency valorJuros;
    int cdPessoa = 0; // 0: none
};
// The loaded records ordered by customer name (`porCliente`) or by slip number.
QList<LinhaRetorno> linhasRetorno(const QSqlDatabase& db, bool porCliente);
// "1" when no open instalment of the customer carries the slip number or the document, "0" otherwise.
QString situacaoPagamento(const QSqlDatabase& db, const LinhaRetorno& l);

// The active accounts of the settlement bank box: "name | bank | agency | account", by bank name.
QStringList bancosCredito(const QSqlDatabase& db);

// Status choices of "Boleto:".
enum class SituacaoBaixa { Todos, ABaixar, Baixados, ErroNaBaixa };

struct FiltroBaixa {
    QDate de, ate;       // dtArquivo, both days included
    QString cdBanco;     // three digits; empty: any bank (the print)
    QString ocorrencia;  // "TODOS" or an occurrence text (its first two characters are compared)
    SituacaoBaixa situacao = SituacaoBaixa::ABaixar;
};

// The occurrence filter of the settlement page: "TODOS" and each occurrence stored in the period,
// upper-cased and without accents, once.
QStringList tiposRetornoBaixa(const QSqlDatabase& db, const QDate& de, const QDate& ate);

// One stored record as the settlement page lists it.
struct RegistroRetorno {
    QString ocorrencia;
    QDate dtOcorrencia;
    QString nossoNumero;
    QDate dtVencimento;
    QString documento;
    zv::Currency valorDocumento;
    zv::Currency valorJuros;
    zv::Currency valorDespesaCobranca;
    int cdPessoa = 0; // 0: none
    QString nomeCliente;
    QDate dtConfBaixaAuto;
    zv::Currency vlValorPago;
    int dsPago = 0; // 0 open, 1 settled, 2 refused
    QString contaCorrente; // the account the file was read for (part of the record's key)
};
// "Baixado", "Erro na Baixa" or empty.
QString textoSituacao(int dsPago);

// The stored records of the filter, ordered by occurrence then slip number.
QList<RegistroRetorno> listaBaixa(const QSqlDatabase& db, const FiltroBaixa& f);

// The columns of the return report: nomeCliente, ocorrencia, nossoNumero, documento, dtVencimento,
// dtOcorrencia, valorDocumento, valorDespesaCobranca, valorJuros.
QStringList colunasRelRetorno();
QList<QVariantList> dadosRelRetorno(const QList<LinhaRetorno>& linhas);
QList<QVariantList> dadosRelRetorno(const QList<RegistroRetorno>& registros);

} // namespace zv::boletos
