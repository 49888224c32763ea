#include "domain/boleto/DAOBoleto.h"

#include "domain/boleto/NEGBanco.h"
#include "domain/documentos/DAOLancto.h"
#include "domain/documentos/DAOParcela.h"
#include "domain/documentos/SaldoParcela.h"
#include "domain/pessoas/NEGCliente.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Dialeto.h"
#include "platform/db/FiltroTexto.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"

#include <QMetaType>

using zv::db::Consulta;

namespace {

QVariant dataBoleto(const QDateTime& d)
{
    return d.isValid() ? QVariant(d.date()) : QVariant(QMetaType(QMetaType::QDate));
}

QVariant textoBoleto(const QString& s, int largura)
{
    return s.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(cortaCaracteres(s, largura));
}

// A text stored whole (a column without width).
QVariant textoInteiro(const QString& s) { return s.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); }

bool flagBoleto(const QVariant& v) { return !v.isNull() && v.toInt() != 0; }

// Data-access errors reach the caller with their own message, as the rules classes expect.
template <class F>
auto repassaBoleto(F&& corpo) -> decltype(corpo())
{
    try {
        return corpo();
    } catch (const zv::Erro&) {
        throw;
    } catch (const std::exception& e) {
        throw zv::Erro(zv::mensagemDe(e));
    }
}

int chaveBoleto(const QSqlDatabase& db)
{
    return int(zv::db::proximaChave(db, QStringLiteral("Boleto"), QStringLiteral("cdBoleto")));
}

// The launches the slip row names (the instalments of its document, under its person and launch
// number): a slip is one of their rows. The slip by its key, then its instalment's launches by key
// (TDAOParcela::carimbaDoDocumento).
void carimbaDoBoleto(const QSqlDatabase& db, int cdBoleto)
{
    Consulta q(db, QStringLiteral("SELECT dsLancamento, cdPessoa, NumDocumento FROM Boleto WHERE cdBoleto = :B"));
    q.executa({{"B", cdBoleto}});
    if (q.proxima())
        TDAOParcela::carimbaDoDocumento(db, q.valor(1).toInt(), q.valor(0).toString(), q.valor(2).toString());
}

} // namespace

QString TDAOBoleto::avulso() { return QStringLiteral("Avulso"); }

void TDAOBoleto::SalvaBoleto(const QSqlDatabase& db, TBoleto& boleto)
{
    const TBanco& banco = boleto.banco();
    const QString numero = banco.nossoNumero().trimmed();
    zv::db::Transacao t(db);
    // The unique key backs this; asking first gives the user a clear message and keeps a
    // PostgreSQL transaction usable.
    const bool repetido = zv::db::escalar(db, QStringLiteral("SELECT 1 FROM Boleto WHERE cdBanco = :BANCO "
                                                             "AND ContaCorrente = :CONTA AND NumBoleto = :NUMERO"),
                                          {{"BANCO", banco.numeroBanco()}, {"CONTA", banco.conta().trimmed()}, {"NUMERO", numero}})
                              .isValid();
    if (repetido)
        throw zv::Erro(QStringLiteral("O boleto nº %1 já foi emitido para a conta %2 do banco %3.")
                           .arg(numero, banco.conta().trimmed(), banco.numeroBanco()));
    const int chave = chaveBoleto(db);
    if (!boleto.Avulso() && boleto.cliente())
        TDAOParcela::carimbaDoDocumento(db, boleto.cliente()->codigo(), boleto.lancamento(), boleto.NumeroDocumento());
    Consulta q(db, QStringLiteral(
        "INSERT INTO Boleto (cdBoleto, NumBoleto, cdPessoa, Valor, dtVencimento, dtEmissao, dsLancamento, NumDocumento, "
        "cdBanco, protestar, qtdDiasProtesto, docsSelecionados, ContaCorrente, gerouArquivoRemessa, dsModalidade, vlDesconto) "
        "VALUES (:CDBOLETO, :NUMBOLETO, :CDPESSOA, :VALOR, :DTVENCIMENTO, :DTEMISSAO, :DSLANCAMENTO, :NUMDOCUMENTO, :CDBANCO, "
        ":PROTESTAR, :DIAS, :DOCS, :CONTA, :GEROU, :MODALIDADE, :DESCONTO)"));
    q.executa({{"CDBOLETO", chave},
               {"NUMBOLETO", textoBoleto(numero, 20)},
               {"CDPESSOA", boleto.cliente() ? boleto.cliente()->codigo() : 0},
               {"VALOR", boleto.ValorDocumento().paraVariant()},
               {"DTVENCIMENTO", dataBoleto(boleto.DataVencimento())},
               {"DTEMISSAO", dataBoleto(boleto.DataProcessamento())},
               {"DSLANCAMENTO", textoBoleto(boleto.Avulso() ? avulso() : boleto.lancamento(), 12)},
               {"NUMDOCUMENTO", textoBoleto(boleto.NumeroDocumento(), 15)},
               {"CDBANCO", textoBoleto(banco.numeroBanco(), 3)},
               {"PROTESTAR", boleto.protestar() ? 1 : 0},
               {"DIAS", boleto.qtdDiasProtesto()},
               {"DOCS", textoInteiro(boleto.docsSelecionados())},
               {"CONTA", textoBoleto(banco.conta().trimmed(), 15)},
               {"GEROU", boleto.gerouArquivoRemessa() ? 1 : 0},
               {"MODALIDADE", textoBoleto(banco.modaliddade(), 3)},
               {"DESCONTO", boleto.ValorDesconto().paraVariant()}});
    zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("Boleto"), {QStringLiteral("cdPessoa")},
                                          {QVariantList{boleto.cliente() ? boleto.cliente()->codigo() : 0}},
                                          QStringLiteral("o boleto %1").arg(numero));
    t.confirma();
    boleto.setcdBoleto(chave);
}

QList<TBoleto> TDAOBoleto::GetBoletos(const QSqlDatabase& db, const std::optional<TBanco>& banco, bool BuscarPorEmissao,
                                      const QDate& dtEmissaoInicial, const QDate& dtEmissaoFinal,
                                      TVinculoFinanceiro vinculoFinanceiro, const QString& cdPessoa,
                                      const QString& numeroBoleto, TStatusQuitacao statusQuitacao,
                                      bool somenteQueNaoGerouRemessa, int ordenar)
{
    QString sql = QStringLiteral(
        "SELECT B.cdBoleto, B.NumBoleto, B.cdPessoa, B.Valor, B.dtVencimento, B.dtEmissao, B.dsLancamento, B.NumDocumento, "
        "B.cdBanco, B.protestar, B.qtdDiasProtesto, B.docsSelecionados, B.ContaCorrente, B.gerouArquivoRemessa, "
        "B.vlDesconto FROM Boleto B INNER JOIN Pessoa PE ON PE.cdPessoa = B.cdPessoa WHERE B.cdBanco IS NOT NULL");
    sql += BuscarPorEmissao ? QStringLiteral(" AND B.dtEmissao BETWEEN :DTI AND :DTF")
                            : QStringLiteral(" AND B.dtVencimento BETWEEN :DTI AND :DTF");
    const QString numero = numeroBoleto.trimmed();
    const auto porNumero = zv::db::filtroTexto(QStringLiteral("B.NumBoleto"), QStringLiteral("NUMERO"), numero, zv::db::Busca::Contem);
    if (!numero.isEmpty())
        sql += QStringLiteral(" AND ") + porNumero.sql;
    const QString pessoa = cdPessoa.trimmed();
    if (!pessoa.isEmpty())
        sql += QStringLiteral(" AND B.cdPessoa = :CLIENTE");
    if (vinculoFinanceiro == TVinculoFinanceiro::tfComVinculo)
        sql += QStringLiteral(" AND B.dsLancamento <> :AVULSO");
    else if (vinculoFinanceiro == TVinculoFinanceiro::tfSemVinculo)
        sql += QStringLiteral(" AND B.dsLancamento = :AVULSO");
    // A slip qualifies when an instalment of its launch and payer matches; one row per slip.
    const QString parcelas = QStringLiteral(" AND EXISTS (SELECT 1 FROM Parcela P WHERE P.dsLancamento = B.dsLancamento "
                                            "AND P.cdPessoa = B.cdPessoa AND COALESCE(P.vlAmortizado, 0) %1 0)");
    if (statusQuitacao == TStatusQuitacao::tsQuitado)
        sql += parcelas.arg(QStringLiteral("<>"));
    else if (statusQuitacao == TStatusQuitacao::tsAberto)
        sql += parcelas.arg(QStringLiteral("="));
    if (banco)
        sql += QStringLiteral(" AND B.cdBanco = :CDBANCO AND B.ContaCorrente = :CONTA");
    if (somenteQueNaoGerouRemessa)
        sql += QStringLiteral(" AND COALESCE(B.gerouArquivoRemessa, 0) = 0");
    if (ordenar == 0)
        sql += QStringLiteral(" ORDER BY B.NumBoleto NULLS FIRST, B.cdBoleto");
    else if (ordenar == 1)
        sql += QStringLiteral(" ORDER BY zv_ordem(PE.nmPessoa), PE.cdPessoa, B.cdBoleto");
    else if (ordenar == 2)
        sql += QStringLiteral(" ORDER BY B.NumDocumento NULLS FIRST, B.cdBoleto");

    Consulta q(db, sql);
    q.param(QStringLiteral("DTI"), dtEmissaoInicial).param(QStringLiteral("DTF"), dtEmissaoFinal);
    if (!numero.isEmpty())
        porNumero.vincula(q);
    if (!pessoa.isEmpty())
        q.param(QStringLiteral("CLIENTE"), pessoa.toInt());
    if (vinculoFinanceiro != TVinculoFinanceiro::tfTodos)
        q.param(QStringLiteral("AVULSO"), avulso());
    if (banco)
        q.param(QStringLiteral("CDBANCO"), banco->numeroBanco()).param(QStringLiteral("CONTA"), banco->conta().trimmed());
    q.executa();

    struct Linha {
        int cdBoleto, cdPessoa, qtdDias;
        QString numero, lancamento, documento, cdBanco, conta, docs;
        zv::Currency valor, desconto;
        QDateTime vencimento, emissao;
        bool protestar, gerou;
    };
    QList<Linha> linhas;
    while (q.proxima()) {
        linhas.append({q.valor(QStringLiteral("cdBoleto")).toInt(), q.valor(QStringLiteral("cdPessoa")).toInt(),
                       q.valor(QStringLiteral("qtdDiasProtesto")).toInt(), q.valor(QStringLiteral("NumBoleto")).toString(),
                       q.valor(QStringLiteral("dsLancamento")).toString(), q.valor(QStringLiteral("NumDocumento")).toString(),
                       q.valor(QStringLiteral("cdBanco")).toString(), q.valor(QStringLiteral("ContaCorrente")).toString(),
                       q.valor(QStringLiteral("docsSelecionados")).toString(),
                       zv::Currency::deVariant(q.valor(QStringLiteral("Valor"))),
                       zv::Currency::deVariant(q.valor(QStringLiteral("vlDesconto"))),
                       zv::db::momentoDe(q.valor(QStringLiteral("dtVencimento"))),
                       zv::db::momentoDe(q.valor(QStringLiteral("dtEmissao"))), flagBoleto(q.valor(QStringLiteral("protestar"))),
                       flagBoleto(q.valor(QStringLiteral("gerouArquivoRemessa")))});
    }
    QList<TBoleto> lista;
    for (const Linha& l : linhas) {
        TBanco b = TNEGBanco::getBancoDaConta(db, l.cdBanco, l.conta);
        b.setnossoNumero(l.numero);
        const std::optional<TCliente> cliente = TNEGCliente::getCliente(l.cdPessoa, false);
        const QDateTime diaSeguinte = l.vencimento.addDays(1);
        TBoleto boleto(b, cliente, l.vencimento, l.emissao, l.emissao, diaSeguinte, l.vencimento, diaSeguinte, diaSeguinte,
                       l.documento, l.valor, {}, b.jurosDia(), l.desconto, b.multaAtraso(), b.instrucoes(), l.lancamento,
                       l.lancamento == avulso(), l.protestar, l.qtdDias, l.docs, l.gerou);
        boleto.setcdBoleto(l.cdBoleto);
        lista.append(boleto);
    }
    return lista;
}

std::optional<TCliente> TDAOBoleto::GetSacado(const QSqlDatabase& db, const TBanco& banco, const QString& nossoNumero)
{
    const QVariant pessoa = zv::db::escalar(
        db, QStringLiteral("SELECT B.cdPessoa FROM Boleto B INNER JOIN Pessoa P ON B.cdPessoa = P.cdPessoa "
                           "WHERE B.NumBoleto = :NUMERO AND B.cdBanco = :BANCO AND B.ContaCorrente = :CONTA ORDER BY B.cdBoleto"),
        {{"NUMERO", nossoNumero.trimmed()}, {"BANCO", banco.numeroBanco()}, {"CONTA", banco.conta().trimmed()}});
    if (!pessoa.isValid() || pessoa.isNull())
        return std::nullopt;
    return TNEGCliente::getCliente(pessoa.toInt(), false);
}

bool TDAOBoleto::BoletoIsAvulso(const QSqlDatabase& db, const TBanco& banco, const QString& nossoNumero)
{
    return zv::db::escalar(db,
                           QStringLiteral("SELECT dsLancamento FROM Boleto WHERE NumBoleto = :NUMERO AND cdBanco = :BANCO "
                                          "AND ContaCorrente = :CONTA ORDER BY cdBoleto"),
                           {{"NUMERO", nossoNumero.trimmed()}, {"BANCO", banco.numeroBanco()}, {"CONTA", banco.conta().trimmed()}})
               .toString()
           == avulso();
}

namespace {

// The slip row still as the list read it: there, with its remittance mark and protest terms.
const QString comoListado = QStringLiteral(" WHERE cdBoleto = :CDBOLETO AND COALESCE(gerouArquivoRemessa, 0) = :GEROU_LIDO "
                                           "AND COALESCE(protestar, 0) = :PROTESTAR_LIDO "
                                           "AND COALESCE(qtdDiasProtesto, 0) = :DIAS_LIDO");

Consulta& ligaListado(Consulta& q, const TBoleto& listado)
{
    return q.param(QStringLiteral("CDBOLETO"), listado.cdBoleto())
        .param(QStringLiteral("GEROU_LIDO"), listado.gerouArquivoRemessa() ? 1 : 0)
        .param(QStringLiteral("PROTESTAR_LIDO"), listado.protestar() ? 1 : 0)
        .param(QStringLiteral("DIAS_LIDO"), listado.qtdDiasProtesto());
}

} // namespace

void TDAOBoleto::DeletaBoleto(const QSqlDatabase& db, const TBoleto& boleto)
{
    repassaBoleto([&] {
        zv::db::Transacao t(db);
        carimbaDoBoleto(db, boleto.cdBoleto());
        Consulta q(db, QStringLiteral("DELETE FROM Boleto") + comoListado);
        if (ligaListado(q, boleto).executa().linhasAfetadas() != 1)
            throw zv::Erro(QStringLiteral("Desde que a lista foi carregada, em outra estação: %1. "
                                          "Nada foi excluído: liste os boletos novamente.")
                               .arg(mudancaDoListado(db, boleto)));
        t.confirma();
    });
}

bool TDAOBoleto::marcaRemessaDoListado(const QSqlDatabase& db, const TBoleto& listado, const TBoleto& remetido)
{
    return repassaBoleto([&] {
        carimbaDoBoleto(db, listado.cdBoleto());
        Consulta q(db, QStringLiteral("UPDATE Boleto SET gerouArquivoRemessa = 1, protestar = :PROTESTAR, "
                                      "qtdDiasProtesto = :DIAS")
                           + comoListado);
        q.param(QStringLiteral("PROTESTAR"), remetido.protestar() ? 1 : 0).param(QStringLiteral("DIAS"), remetido.qtdDiasProtesto());
        return ligaListado(q, listado).executa().linhasAfetadas() == 1;
    });
}

QString TDAOBoleto::mudancaDoListado(const QSqlDatabase& db, const TBoleto& listado)
{
    const QString numero = listado.banco().nossoNumero().trimmed();
    Consulta q(db, QStringLiteral("SELECT COALESCE(gerouArquivoRemessa, 0) FROM Boleto WHERE cdBoleto = :CDBOLETO"));
    q.executa({{"CDBOLETO", listado.cdBoleto()}});
    if (!q.proxima())
        return QStringLiteral("o boleto %1 foi excluído").arg(numero);
    if (q.valor(0).toInt() != 0 && !listado.gerouArquivoRemessa())
        return QStringLiteral("o boleto %1 já foi enviado em remessa").arg(numero);
    return QStringLiteral("o boleto %1 foi alterado").arg(numero);
}

int TDAOBoleto::insereLinha(const QSqlDatabase& db, const TLinhaBoleto& l)
{
    zv::db::Transacao t(db);
    const int chave = chaveBoleto(db);
    TDAOParcela::carimbaDoDocumento(db, l.cdPessoa, l.dsLancamento, l.numDocumento);
    zv::db::executa(db, QStringLiteral("INSERT INTO Boleto (cdBoleto, NumBoleto, cdPessoa, Valor, dtVencimento, dtEmissao, "
                                       "dsLancamento, NumDocumento) VALUES (:CDBOLETO, :NUMBOLETO, :CDPESSOA, :VALOR, "
                                       ":DTVENCIMENTO, :DTEMISSAO, :DSLANCAMENTO, :NUMDOCUMENTO)"),
                    {{"CDBOLETO", chave},
                     {"NUMBOLETO", textoBoleto(l.numBoleto.trimmed(), 20)},
                     {"CDPESSOA", l.cdPessoa},
                     {"VALOR", l.valor.paraVariant()},
                     {"DTVENCIMENTO", l.dtVencimento.isValid() ? QVariant(l.dtVencimento) : QVariant(QMetaType(QMetaType::QDate))},
                     {"DTEMISSAO", l.dtEmissao.isValid() ? QVariant(l.dtEmissao) : QVariant(QMetaType(QMetaType::QDate))},
                     {"DSLANCAMENTO", textoBoleto(l.dsLancamento, 12)},
                     {"NUMDOCUMENTO", textoBoleto(l.numDocumento, 15)}});
    zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("Boleto"), {QStringLiteral("cdPessoa")}, {QVariantList{l.cdPessoa}},
                                          QStringLiteral("o boleto %1").arg(l.numBoleto.trimmed()));
    t.confirma();
    return chave;
}

int TDAOBoleto::excluiLinha(const QSqlDatabase& db, int cdBoleto)
{
    carimbaDoBoleto(db, cdBoleto);
    return zv::db::executa(db, QStringLiteral("DELETE FROM Boleto WHERE cdBoleto = :CDBOLETO"), {{"CDBOLETO", cdBoleto}});
}

void TDAOBoleto::exigeSacado(const QSqlDatabase& db, int cdPessoa, const QString& nome)
{
    if (cdPessoa <= 0)
        return;
    Consulta q(db, QStringLiteral("SELECT cdPessoa FROM Pessoa WHERE cdPessoa = :C%1")
                       .arg(zv::db::dialeto::travaParaReferir(zv::db::motor(db))));
    q.executa({{"C", cdPessoa}});
    if (!q.proxima())
        throw zv::Erro((nome.trimmed().isEmpty() ? QStringLiteral("O cliente %1").arg(cdPessoa)
                                                 : QStringLiteral("O cliente %1 - %2").arg(cdPessoa).arg(nome.trimmed()))
                       + QStringLiteral(" foi excluído em outra estação. Nada foi gravado: o boleto não foi emitido."));
}

int TDAOBoleto::mudaPessoa(const QSqlDatabase& db, const QString& dsLancamento, int pessoaAtual, int novaPessoa)
{
    // The document's copy stamp moves with each slip, as every slip write moves it.
    {
        Consulta q(db, QStringLiteral("SELECT cdBoleto FROM Boleto WHERE dsLancamento = :DSLANCAMENTO AND cdPessoa = :ATUAL "
                                      "ORDER BY cdBoleto"));
        q.executa({{"DSLANCAMENTO", textoBoleto(dsLancamento, 12)}, {"ATUAL", pessoaAtual}});
        QList<int> boletos;
        while (q.proxima())
            boletos << q.valor(0).toInt();
        for (int b : boletos)
            carimbaDoBoleto(db, b);
    }
    return zv::db::executa(db, QStringLiteral("UPDATE Boleto SET cdPessoa = :NOVA WHERE dsLancamento = :DSLANCAMENTO AND cdPessoa = :ATUAL"),
                           {{"NOVA", novaPessoa}, {"DSLANCAMENTO", textoBoleto(dsLancamento, 12)}, {"ATUAL", pessoaAtual}});
}

bool TDAOBoleto::numeroDeOutroCliente(const QSqlDatabase& db, const QString& numBoleto, int cdPessoa)
{
    return zv::db::escalar(db, QStringLiteral("SELECT 1 FROM Boleto WHERE NumBoleto = :NUMERO AND cdPessoa <> :CDPESSOA LIMIT 1"),
                           {{"NUMERO", numBoleto.trimmed()}, {"CDPESSOA", cdPessoa}})
        .isValid();
}
