/*
 * Stores the records of a bank return file and serves the lists built on them. carregaRetorno
 * writes each load twice: to the connection's scratch table, which linhasRetorno reads back for
 * the grid and the print, and to the permanent Retorno table, which listaBaixa and
 * tiposRetornoBaixa query by period. Occurrence texts are compared through codigoOcorrencia or
 * textoFiltroOcorrencia, and slip numbers that differ only in form through numeroComparavel. The
 * report functions at the end turn either kind of record into rows of one shared column order.
 */
#include "slips/retorno/RetornoBancario.h"

#include "domain/boleto/DAOBoleto.h"
#include "domain/boleto/NEGParcela.h"
#include "platform/core/Erro.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"

#include <QHash>
#include <QSet>

using zv::db::Consulta;

namespace zv::boletos {

namespace {

// An invalid date becomes a null that still has the date type, so the column is stored as NULL.
QVariant dataRetornoOuNulo(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }
QDate dataRetornoDe(const QVariant& v) { return zv::db::momentoDe(v).date(); }

// The customers of the account's stored slips by comparable number: the file's number may carry
// zeros or punctuation the stored number does not.
QHash<QString, int> sacadosDaConta(const QSqlDatabase& db, const TBanco& banco)
{
    QHash<QString, int> mapa;
    Consulta q(db, QStringLiteral("SELECT NumBoleto, cdPessoa FROM Boleto WHERE cdBanco = :BANCO AND ContaCorrente = :CONTA "
                                  "AND cdPessoa IS NOT NULL ORDER BY cdBoleto DESC"));
    q.executa({{"BANCO", banco.numeroBanco()}, {"CONTA", banco.conta().trimmed()}});
    // insert replaces an earlier entry, and the query runs from the highest cdBoleto down. When
    // slips 25 and 10 both compare as "123", the customer of slip 10 is the one kept.
    while (q.proxima())
        mapa.insert(numeroComparavel(q.valor(0).toString()), q.valor(1).toInt());
    return mapa;
}

// A cdPessoa of 0 means that no customer was found.
struct Sacado {
    int cdPessoa = 0;
    QString nome;
};

// Asks GetSacado with the number as the file writes it, and only when that finds nobody looks in
// the map by digits alone. The map is built once for each load, which spares a search of the
// account's slips for each record.
Sacado sacadoDe(const QSqlDatabase& db, const TBanco& banco, const QHash<QString, int>& mapa, const QString& numero)
{
    Sacado s;
    if (const auto c = TDAOBoleto::GetSacado(db, banco, numero)) {
        s.cdPessoa = c->codigo();
        s.nome = c->nome();
        return s;
    }
    const int cd = mapa.value(numeroComparavel(numero), 0);
    if (cd > 0) {
        s.cdPessoa = cd;
        s.nome = zv::db::escalar(db, QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = :C"), {{"C", cd}}).toString();
    }
    return s;
}

zv::Currency moedaRetorno(const QVariant& v) { return v.isNull() ? zv::Currency() : zv::Currency::deVariant(v); }

} // namespace

// Cuts at the first hyphen or en dash, whichever comes earlier: "06 - Pago" gives "06". A text
// with neither is returned whole, trimmed.
QString codigoOcorrencia(const QString& ocorrencia)
{
    qsizetype fim = ocorrencia.size();
    for (QChar sep : {QChar(u'-'), QChar(u'\u2013')}) {
        const qsizetype p = ocorrencia.indexOf(sep);
        if (p >= 0 && p < fim)
            fim = p;
    }
    return ocorrencia.left(fim).trimmed();
}

// An exact comparison of text, so "6 - Pago" does not count as paid.
bool ocorrenciaPaga(const QString& ocorrencia) { return codigoOcorrencia(ocorrencia) == QLatin1String("06"); }

// Form D splits an accented letter into the letter and its mark, and the marks are then dropped:
// "Liquidação" becomes "LIQUIDACAO". Wordings that differ only in accents or case thus count as
// one kind.
QString textoFiltroOcorrencia(const QString& ocorrencia)
{
    const QString decomposto = ocorrencia.normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(decomposto.size());
    for (QChar c : decomposto)
        if (c.category() != QChar::Mark_NonSpacing)
            r.append(c);
    return r.toUpper();
}

// Keeps the digits and drops the zeros in front: "000.123-4" and "1234" both give "1234". A number
// of zeros only, or without digits, gives an empty text.
QString numeroComparavel(const QString& nossoNumero)
{
    QString digitos;
    for (QChar c : nossoNumero)
        if (c.isDigit())
            digitos.append(c);
    qsizetype i = 0;
    while (i < digitos.size() && digitos[i] == u'0')
        ++i;
    return digitos.mid(i);
}

// The statements below spell this name out themselves, so a new name has to be changed there as
// well.
QString tabelaRetornoCarga() { return QStringLiteral("RetornoCarga"); }

QList<TituloRetorno> titulosRetorno(const QList<TRegistroRetorno>& registros)
{
    QList<TituloRetorno> titulos;
    for (const TRegistroRetorno& r : registros) {
        TituloRetorno t;
        t.ocorrencia = r.ocorrencia;
        t.nossoNumero = r.nossoNumero;
        t.documento = r.numeroDocumento;
        t.dtVencimento = r.dtVencimento;
        t.dtOcorrencia = r.dtOcorrencia;
        t.valorDocumento = r.valorDocumento;
        t.valorDespesaCobranca = r.valorDespesaCobranca;
        t.valorJuros = r.valorJuros;
        titulos << t;
    }
    return titulos;
}

// Loads the records into the scratch table and adds the new ones to Retorno, in one transaction:
// either the whole load is kept or none of it. The result carries the kinds found, the number of
// rows put in the scratch table and the number newly stored.
ResultadoCargaRetorno carregaRetorno(const QSqlDatabase& db, const QList<TituloRetorno>& titulos, const TBanco& banco,
                                     const QString& filtro, const QString& arquivo, const QDate& dtArquivo)
{
    const QString tabela = tabelaRetornoCarga();
    // The text widths here match the left() cuts made on insertion; change both together.
    zv::db::criaTemporaria(db, tabela,
                           QStringLiteral("id INTEGER NOT NULL PRIMARY KEY, cdPessoa INTEGER, nomeCliente VARCHAR(100), "
                                          "ocorrencia VARCHAR(200), nossoNumero VARCHAR(50), documento VARCHAR(30), "
                                          "dtVencimento DATE, dtOcorrencia DATE, valorDocumento NUMERIC(19,4), "
                                          "valorDespesaCobranca NUMERIC(19,4), valorJuros NUMERIC(19,4)"));
    // Runs before the transaction opens, so undoing a failed load does not bring back the rows of
    // the previous one: the table is left empty.
    zv::db::executa(db, QStringLiteral("DELETE FROM RetornoCarga"));

    ResultadoCargaRetorno r;
    r.tipos << QStringLiteral("TODOS");
    // The filter goes through the same conversion as the kinds, so a text picked from the box
    // matches the file's accented wording.
    const QString filtroComparado = textoFiltroOcorrencia(filtro.trimmed());
    const bool todos = filtroComparado == QLatin1String("TODOS");

    zv::db::Transacao t(db);
    const QHash<QString, int> mapa = sacadosDaConta(db, banco);
    // The record being worked on, named in the error message; it is still null if the customer map
    // itself fails to load.
    const TituloRetorno* atual = nullptr;
    try {
        int id = 0;
        for (const TituloRetorno& ti : titulos) {
            atual = &ti;
            const QString tipo = textoFiltroOcorrencia(ti.ocorrencia);
            // Collected before the filter is applied, so the box goes on offering all the file's
            // kinds while one of them is chosen.
            if (!r.tipos.contains(tipo))
                r.tipos << tipo;
            // A record left out by the filter reaches neither table; it is stored in Retorno only
            // by a load whose filter lets it through.
            if (!todos && tipo != filtroComparado)
                continue;
            const Sacado s = sacadoDe(db, banco, mapa, ti.nossoNumero);
            // Without a customer the code is stored as NULL and the name as ClienteAvulso, the
            // text the grid tests before colouring a row.
            const QVariant cdPessoa = s.cdPessoa > 0 ? QVariant(s.cdPessoa) : QVariant(QMetaType(QMetaType::Int));
            const QString nome = s.cdPessoa > 0 ? s.nome.left(100) : QString::fromLatin1(ClienteAvulso);
            zv::db::executa(db,
                            QStringLiteral("INSERT INTO RetornoCarga (id, cdPessoa, nomeCliente, ocorrencia, nossoNumero, documento, "
                                           "dtVencimento, dtOcorrencia, valorDocumento, valorDespesaCobranca, valorJuros) VALUES "
                                           "(:ID, :P, :N, :O, :NN, :D, :V, :DO, :VD, :VC, :VJ)"),
                            {{"ID", ++id},
                             {"P", cdPessoa},
                             {"N", nome},
                             {"O", ti.ocorrencia.left(200)},
                             {"NN", ti.nossoNumero.left(50)},
                             {"D", ti.documento.left(30)},
                             {"V", dataRetornoOuNulo(ti.dtVencimento)},
                             {"DO", dataRetornoOuNulo(ti.dtOcorrencia)},
                             {"VD", ti.valorDocumento.paraVariant()},
                             {"VC", ti.valorDespesaCobranca.paraVariant()},
                             {"VJ", ti.valorJuros.paraVariant()}});
            ++r.carregados;
            // Records without a real slip number are shown but not stored: sharing one number,
            // those of the same occurrence and account would clash on the unique key.
            if (ti.nossoNumero.trimmed() == QLatin1String(NossoNumeroVazio))
                continue;
            // The unique key (nossoNumero, ocorrencia, the account) keeps a record loaded twice
            // stored once, also when two workstations load the same file at once; another account's
            // slip of the same number is a record of its own.
            const int armazenado = zv::db::executa(
                db,
                QStringLiteral("INSERT INTO Retorno (cdPessoa, nomeCliente, ocorrencia, nossoNumero, documento, dtVencimento, "
                               "dtOcorrencia, valorDocumento, valorDespesaCobranca, valorJuros, dsArquivo, dtArquivo, cdBanco, dsContaCorrente) "
                               "VALUES (:P, :N, :O, :NN, :D, :V, :DO, :VD, :VC, :VJ, :ARQ, :DTA, :B, COALESCE(:CONTA, '')) "
                               "ON CONFLICT (nossoNumero, ocorrencia, dsContaCorrente) DO NOTHING"),
                {{"P", cdPessoa},
                 {"N", nome},
                 {"O", ti.ocorrencia.left(200)},
                 {"NN", ti.nossoNumero.left(50)},
                 {"D", ti.documento.left(30)},
                 {"V", dataRetornoOuNulo(ti.dtVencimento)},
                 {"DO", dataRetornoOuNulo(ti.dtOcorrencia)},
                 {"VD", ti.valorDocumento.paraVariant()},
                 {"VC", ti.valorDespesaCobranca.paraVariant()},
                 {"VJ", ti.valorJuros.paraVariant()},
                 {"ARQ", arquivo.left(260)},
                 {"DTA", dtArquivo},
                 {"B", banco.numeroBanco().left(3)},
                 {"CONTA", banco.conta().trimmed().left(15)}});
            // The insert reports 0 when the key is already there. Loading a file of ten numbered
            // records a second time gives carregados 10 and armazenados 0.
            r.armazenados += armazenado;
            // The customer is the one of the account's slip found above: a customer another station
            // deleted meanwhile refuses the load, as any save naming a record that is gone.
            if (armazenado > 0)
                zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("Retorno"), {{QStringLiteral("cdPessoa"), cdPessoa}},
                                                      QStringLiteral("o retorno do título ") + ti.nossoNumero.trimmed());
        }
        t.confirma();
    } catch (const std::exception& e) {
        // Undoes the inserts in both tables, then reports the cause again with the slip number and
        // occurrence of the record that failed in front.
        t.desfaz();
        const QString registro = atual ? atual->nossoNumero + QLatin1Char(' ') + atual->ocorrencia + QLatin1Char(' ') : QString();
        throw zv::Erro(registro + QStringLiteral("Não foi possível salvar os dados, tente novamente!") + QLatin1Char('\n')
                       + QStringLiteral("Motivo: ") + zv::mensagemDe(e), zv::detalheDe(e));
    }
    return r;
}

// Reads back the last load of this connection, so db must be the connection carregaRetorno was
// given.
QList<LinhaRetorno> linhasRetorno(const QSqlDatabase& db, bool porCliente)
{
    QList<LinhaRetorno> linhas;
    // Before the first load the table does not exist and selecting from it would fail; the answer
    // is an empty list.
    if (!zv::db::existeTabela(db, tabelaRetornoCarga()))
        return linhas;
    // id follows the order of the file and settles ties, so records of the same customer or number
    // keep that order.
    Consulta q(db, QStringLiteral("SELECT cdPessoa, nomeCliente, ocorrencia, nossoNumero, documento, dtVencimento, dtOcorrencia, "
                                  "valorDocumento, valorDespesaCobranca, valorJuros FROM RetornoCarga ORDER BY ")
                       + (porCliente ? QStringLiteral("nomeCliente, id") : QStringLiteral("nossoNumero, id")));
    q.executa();
    while (q.proxima()) {
        LinhaRetorno l;
        // A NULL customer reads as 0, which the callers take as none.
        l.cdPessoa = q.valor(0).toInt();
        l.nomeCliente = q.valor(1).toString();
        l.ocorrencia = q.valor(2).toString();
        l.nossoNumero = q.valor(3).toString();
        l.documento = q.valor(4).toString();
        l.dtVencimento = dataRetornoDe(q.valor(5));
        l.dtOcorrencia = dataRetornoDe(q.valor(6));
        l.valorDocumento = moedaRetorno(q.valor(7));
        l.valorDespesaCobranca = moedaRetorno(q.valor(8));
        l.valorJuros = moedaRetorno(q.valor(9));
        linhas << l;
    }
    return linhas;
}

// Gives "1" or "0" as text, the form the grid keeps in its hidden column. A record without a
// customer is looked up with an empty code, by slip number and document alone.
QString situacaoPagamento(const QSqlDatabase& db, const LinhaRetorno& l)
{
    return TNegParcela::VerificaSeParcelaEstaPaga(db, l.cdPessoa > 0 ? QString::number(l.cdPessoa) : QString(), l.nossoNumero,
                                                  l.documento)
               ? QStringLiteral("1")
               : QStringLiteral("0");
}

QStringList bancosCredito(const QSqlDatabase& db)
{
    QStringList itens;
    Consulta q(db, QStringLiteral("SELECT B.nmBanco, C.cdBanco, C.nrAgencia, C.nrConta FROM Conta C INNER JOIN Banco B "
                                  "ON B.cdBanco = C.cdBanco WHERE C.ativo = 1 ORDER BY zv_ordem(B.nmBanco), B.cdBanco, C.nrConta"));
    q.executa();
    QSet<QString> vistos;
    while (q.proxima()) {
        // The bank code is padded to three digits, so 1 is written "001". The return page splits
        // this text at the bars and reads fields 2 and 4, so the order of the parts matters.
        const QString item = q.valor(0).toString().trimmed() + QStringLiteral(" | ")
                             + QStringLiteral("%1").arg(q.valor(1).toInt(), 3, 10, QLatin1Char('0')) + QStringLiteral(" | ")
                             + q.valor(2).toString().trimmed() + QStringLiteral(" | ") + q.valor(3).toString().trimmed();
        // Banco holds one row per slip account: an account of a bank with several is listed once.
        if (!vistos.contains(item)) {
            vistos.insert(item);
            itens << item;
        }
    }
    return itens;
}

// Lists the kinds stored with a dtArquivo from de to ate, both days included. DISTINCT still tells
// accents and case apart, so the converted texts are checked for repeats again.
QStringList tiposRetornoBaixa(const QSqlDatabase& db, const QDate& de, const QDate& ate)
{
    QStringList tipos{QStringLiteral("TODOS")};
    Consulta q(db, QStringLiteral("SELECT DISTINCT ocorrencia FROM Retorno WHERE dtArquivo BETWEEN :DE AND :ATE ORDER BY ocorrencia"));
    q.executa({{"DE", de}, {"ATE", ate}});
    while (q.proxima()) {
        const QString t = textoFiltroOcorrencia(q.valor(0).toString());
        if (!tipos.contains(t))
            tipos << t;
    }
    return tipos;
}

// Any value other than 1 and 2 gives an empty text, including the 0 that listaBaixa reads from a
// NULL.
QString textoSituacao(int dsPago)
{
    if (dsPago == 1)
        return QStringLiteral("Baixado");
    if (dsPago == 2)
        return QStringLiteral("Erro na Baixa");
    return {};
}

QList<RegistroRetorno> listaBaixa(const QSqlDatabase& db, const FiltroBaixa& f)
{
    QString sql = QStringLiteral("SELECT ocorrencia, dtOcorrencia, nossoNumero, dtVencimento, documento, valorDocumento, valorJuros, "
                                 "valorDespesaCobranca, cdPessoa, nomeCliente, dtConfBaixaAuto, vlValorPago, dsPago, dsContaCorrente "
                                 "FROM Retorno WHERE dtArquivo BETWEEN :DE AND :ATE");
    if (!f.cdBanco.isEmpty())
        sql += QStringLiteral(" AND cdBanco = :BANCO");
    // Only the first two characters are compared: "06 - LIQUIDACAO" selects the records that begin
    // with "06". This lets the converted text of tiposRetornoBaixa find the accented original, and
    // puts different wordings of one code together.
    const bool porOcorrencia = !f.ocorrencia.trimmed().isEmpty() && f.ocorrencia.trimmed() != QLatin1String("TODOS");
    if (porOcorrencia)
        sql += QStringLiteral(" AND SUBSTR(ocorrencia, 1, 2) = :OCORRENCIA");
    switch (f.situacao) {
    // A record not yet handled has NULL in dsPago, so it needs IS NULL; a comparison with 0 would
    // not find it.
    case SituacaoBaixa::ABaixar: sql += QStringLiteral(" AND dsPago IS NULL"); break;
    case SituacaoBaixa::Baixados: sql += QStringLiteral(" AND dsPago = 1"); break;
    case SituacaoBaixa::ErroNaBaixa: sql += QStringLiteral(" AND dsPago = 2"); break;
    case SituacaoBaixa::Todos: break;
    }
    sql += QStringLiteral(" ORDER BY ocorrencia, nossoNumero, dsContaCorrente");
    Consulta q(db, sql);
    q.param(QStringLiteral("DE"), f.de).param(QStringLiteral("ATE"), f.ate);
    // Each optional value is bound under the same test that added its placeholder above; the two
    // must change together.
    if (!f.cdBanco.isEmpty())
        q.param(QStringLiteral("BANCO"), f.cdBanco);
    if (porOcorrencia)
        q.param(QStringLiteral("OCORRENCIA"), f.ocorrencia.trimmed().left(2));
    q.executa();
    QList<RegistroRetorno> lista;
    while (q.proxima()) {
        RegistroRetorno r;
        r.ocorrencia = q.valor(0).toString();
        r.dtOcorrencia = dataRetornoDe(q.valor(1));
        r.nossoNumero = q.valor(2).toString();
        r.dtVencimento = dataRetornoDe(q.valor(3));
        r.documento = q.valor(4).toString();
        r.valorDocumento = moedaRetorno(q.valor(5));
        r.valorJuros = moedaRetorno(q.valor(6));
        r.valorDespesaCobranca = moedaRetorno(q.valor(7));
        r.cdPessoa = q.valor(8).toInt();
        r.nomeCliente = q.valor(9).toString();
        r.dtConfBaixaAuto = dataRetornoDe(q.valor(10));
        r.vlValorPago = moedaRetorno(q.valor(11));
        r.dsPago = q.valor(12).toInt();
        r.contaCorrente = q.valor(13).toString();
        lista << r;
    }
    return lista;
}

// The column order that both dadosRelRetorno functions must follow, since their rows carry values
// without names. The report reads the amounts and the occurrence by these names.
QStringList colunasRelRetorno()
{
    return {QStringLiteral("nomeCliente"),          QStringLiteral("ocorrencia"),   QStringLiteral("nossoNumero"),
            QStringLiteral("documento"),            QStringLiteral("dtVencimento"), QStringLiteral("dtOcorrencia"),
            QStringLiteral("valorDocumento"),       QStringLiteral("valorDespesaCobranca"),
            QStringLiteral("valorJuros")};
}

// Rows from the scratch table's records, for printing the last load.
QList<QVariantList> dadosRelRetorno(const QList<LinhaRetorno>& linhas)
{
    QList<QVariantList> r;
    for (const LinhaRetorno& l : linhas)
        r << QVariantList{l.nomeCliente,          l.ocorrencia,  l.nossoNumero, l.documento, l.dtVencimento, l.dtOcorrencia,
                          l.valorDocumento.paraVariant(), l.valorDespesaCobranca.paraVariant(), l.valorJuros.paraVariant()};
    return r;
}

// The same rows from stored records; the payment fields, such as dsPago and vlValorPago, are not
// passed on to the report.
QList<QVariantList> dadosRelRetorno(const QList<RegistroRetorno>& registros)
{
    QList<QVariantList> r;
    for (const RegistroRetorno& l : registros)
        r << QVariantList{l.nomeCliente,          l.ocorrencia,  l.nossoNumero, l.documento, l.dtVencimento, l.dtOcorrencia,
                          l.valorDocumento.paraVariant(), l.valorDespesaCobranca.paraVariant(), l.valorJuros.paraVariant()};
    return r;
}

} // namespace zv::boletos
