/*
 * Loads the header of a payable document and saves documents, either new or changed. Both saves
 * check the numbers and texts, open a transaction, write the header, then the instalments, and
 * last the event row, whose XML is taken from the instalments just written. Bad input is reported
 * by throwing zv::Erro; a change that collides with what was written meanwhile rolls back and
 * returns the reason as text, so callers have to handle both. A change presents the stamp read at
 * loading to claim the document before it writes anything else.
 */
#include "payables/pagar/DocumentoPagar.h"

#include "domain/documentos/DAOLancto.h"
#include "frame/data/LogEventos.h"
#include "frame/session/EstadoLogin.h"
#include "platform/core/ConfereDocumento.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "receivables/receber/DocumentoReceber.h"

namespace zv::pagar {

using namespace zv::contas;

namespace {

// Deletions in ExclusaoPagar.cpp log under the same "4", written there as a literal; the two must
// change together.
const QString kOpcaoPagar = QStringLiteral("4");

int usuarioPagar()
{
    return EstadoLogin().codigoUsuario();
}

QDate dataLida(const QVariant& v)
{
    return zv::db::momentoDe(v).date();
}

} // namespace

std::optional<CabecalhoPagar> leCabecalhoPagar(const QSqlDatabase& db, const TChaveDocumento& chave)
{
    // Fields are read by position, 0 to 27, so a new column belongs at the end of the SELECT, or
    // the later indexes shift. The LEFT JOIN keeps a header whose person row is missing, with an
    // empty name, and a stamp stored as NULL is read as 0.
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT L.dtEmissao, L.nrParcelas, L.vlValor, L.vlDesconto, L.vlAcrescimo, L.cdTipo, L.dsUf, L.dsUsuario,"
        " L.dtAlteracao, L.Dt_Efefiva_E_S, L.dsLancamento_1, L.cdPaciente, L.dsDocContabil, L.vlFreteConhecimento,"
        " L.vlFrete, L.dsCFOP, L.dsModelo, L.dsSerie, L.nrBaseCalculoIcms, L.nrValorIcms, L.nrBaseIcmsSub, L.nrIcmsSub,"
        " L.vlIpi_Nota, L.vlDesPAcessorias, L.vlvalorProd, L.cdConvenio, P.nmPessoa, COALESCE(L.nrVersao, 0)"
        " FROM Lancto L LEFT JOIN Pessoa P ON P.cdPessoa = L.cdPessoa"
        " WHERE L.dsLancamento = :LANCAMENTO AND L.cdPessoa = :PESSOA AND L.dsStatus = :STATUS"));
    q.executa({{"LANCAMENTO", chave.dsLancamento}, {"PESSOA", chave.cdPessoa}, {"STATUS", chave.dsStatus}});
    if (!q.proxima())
        return std::nullopt;
    auto dinheiro = [&](int i) { return zv::Currency::deVariant(q.valor(i)); };
    CabecalhoPagar c;
    TCabecalhoConta& l = c.conta;
    l.chave = chave;
    l.dtEmissao = dataLida(q.valor(0));
    l.nrParcelas = q.valor(1).toInt();
    l.vlValor = dinheiro(2);
    l.vlDesconto = dinheiro(3);
    l.vlAcrescimo = dinheiro(4);
    l.cdTipo = q.valor(5);
    l.dsUf = q.valor(6).toString();
    l.dsUsuario = q.valor(7).toString();
    l.dtAlteracao = dataLida(q.valor(8));
    c.dtEfetiva = dataLida(q.valor(9));
    l.dtSaida = c.dtEfetiva;
    TComplementoPagar& p = c.complemento;
    p.dsLancamento_1 = q.valor(10).toString();
    p.cdPaciente = q.valor(11);
    p.dsDocContabil = q.valor(12).toString();
    p.vlFreteConhecimento = dinheiro(13);
    p.vlFrete = dinheiro(14);
    p.dsCFOP = q.valor(15).toString();
    p.dsModelo = q.valor(16).toString();
    l.dsSerie = q.valor(17).toString();
    l.nrBaseCalculoIcms = dinheiro(18);
    l.nrValorIcms = dinheiro(19);
    l.nrBaseIcmsSub = dinheiro(20);
    l.nrIcmsSub = dinheiro(21);
    l.vlIpi_Nota = dinheiro(22);
    l.vlDesPAcessorias = dinheiro(23);
    l.vlvalorProd = dinheiro(24);
    l.cdConvenio = q.valor(25);
    c.nmPessoa = q.valor(26).toString();
    c.versao = q.valor(27).toLongLong();
    c.dsCFOP = p.dsCFOP;
    return c;
}

QString eventoInclusao(const QString& codigoCredor)
{
    return QStringLiteral("Inclusão de contas a pagar. Cod: ") + codigoCredor;
}

QString eventoAlteracao(const QString& codigoCredor)
{
    return QStringLiteral("Alteração de contas a pagar. Cod: ") + codigoCredor;
}

QString eventoQuantidade(const QString& codigoCredor)
{
    return QStringLiteral("Alterado a qtd de parcela no contas a pagar. Cod: ") + codigoCredor;
}

void verificaDocumentoPagar(const DocumentoPagar& d)
{
    using zv::Sinal;
    const TCabecalhoConta& c = d.cabecalho.conta;
    const TComplementoPagar& k = d.cabecalho.complemento;
    zv::exigeDinheiro(c.vlValor, QStringLiteral("Valor"), Sinal::Positivo);
    const std::pair<const char*, zv::Currency> valores[] = {
        {"Acréscimo", c.vlAcrescimo},          {"Desconto", c.vlDesconto},
        {"Base de cálculo do ICMS", c.nrBaseCalculoIcms}, {"Valor do ICMS", c.nrValorIcms},
        {"Base do ICMS substituto", c.nrBaseIcmsSub},     {"ICMS substituto", c.nrIcmsSub},
        {"Valor dos produtos", c.vlvalorProd},  {"Valor do IPI", c.vlIpi_Nota},
        {"Despesas acessórias", c.vlDesPAcessorias},      {"Valor do frete", k.vlFrete},
        {"Valor do conhecimento", k.vlFreteConhecimento},
    };
    for (const auto& [campo, valor] : valores)
        zv::exigeDinheiro(valor, QString::fromUtf8(campo), Sinal::NaoNegativo);
    zv::exigeTexto(c.chave.dsLancamento, QStringLiteral("Lançamento"), 12);
    zv::exigeTexto(c.dsSerie, QStringLiteral("Série"), 3);
    zv::exigeTexto(k.dsCFOP, QStringLiteral("CFOP"), 4);
    zv::exigeTexto(k.dsModelo, QStringLiteral("Modelo"), 2);
    zv::exigeTexto(k.dsLancamento_1, QStringLiteral("Conhecimento"), 12);

    zv::Currency soma;
    // The loop relies on one entry per grid row, in the same order, since it also reads the
    // observation from d.linhas by the same index.
    const QList<TParcelaConta> parcelas = zv::receber::parcelasDaGrade(d.linhas, false, {});
    for (qsizetype i = 0; i < parcelas.size(); ++i) {
        const TParcelaConta& p = parcelas[i];
        const QString sufixo = QStringLiteral(" da parcela %1").arg(i + 1);
        zv::exigeDinheiro(p.vlValor, QStringLiteral("Valor") + sufixo, Sinal::Positivo);
        zv::exigeDinheiro(p.vlAcrescimo, QStringLiteral("Acréscimo") + sufixo, Sinal::NaoNegativo);
        zv::exigeDinheiro(p.vlDesconto, QStringLiteral("Desconto") + sufixo, Sinal::NaoNegativo);
        zv::exigeDinheiro(p.vlAmortizado, QStringLiteral("Valor pago") + sufixo, Sinal::NaoNegativo);
        zv::exigeTexto(p.dsDocumento, QStringLiteral("Documento") + sufixo, 15);
        const LinhaParcela& l = d.linhas[i];
        zv::exigeTexto(cObservacao < l.size() ? l[cObservacao] : QString(), QStringLiteral("Observação") + sufixo, 200);
        // Only the instalment's value goes into the sum; its own addition and discount are checked
        // for sign but left out of the comparison below.
        soma += p.vlValor;
    }
    if (parcelas.isEmpty())
        throw zv::Erro(QStringLiteral("O lançamento precisa de pelo menos uma parcela."));
    // For a value of 100,00, an addition of 5,00 and a discount of 2,00 the total is 103,00.
    // Instalments adding up to 102,99 or 103,01 pass; 103,02 differs by more than 0,01 and goes to
    // exigeSoma, unless somaDiferenteAceita is set. The smaller is taken from the larger so that
    // shortage and excess are treated alike.
    const zv::Currency total = c.vlValor + c.vlAcrescimo - c.vlDesconto;
    zv::exigeDinheiro(total, QStringLiteral("Valor total do lançamento"), Sinal::Positivo);
    // The screen's own tolerance: a difference of one cent is not asked about.
    const zv::Currency diferenca = soma > total ? soma - total : total - soma;
    if (!d.somaDiferenteAceita && diferenca > zv::Currency::deTexto(QStringLiteral("0,01")))
        zv::exigeSoma(soma, total, QStringLiteral("Parcelas"), QStringLiteral("Valor total do lançamento"), zv::MeioCentavo);
}

void salvaNovo(const QSqlDatabase& db, const DocumentoPagar& d)
{
    verificaDocumentoPagar(d);
    const TChaveDocumento& chave = d.cabecalho.conta.chave;
    zv::db::Transacao t(db);
    TDAOContas::insereLanctoPagar(db, d.cabecalho.conta, d.cabecalho.complemento);
    // Each instalment is a copy, so clearing the paid amount and the payment date changes what is
    // inserted, not the grid rows; a payment typed into a new document is dropped.
    for (TParcelaConta p : zv::receber::parcelasDaGrade(d.linhas, false, {})) {
        p.vlAmortizado = {};
        p.dtPagamento = {};
        TDAOContas::insereParcela(db, chave, p);
    }
    // Logged after the instalments because xmlParcelas takes them from the database. Passing db
    // keeps the event on the connection of the transaction, so it is committed or undone with the
    // document.
    const int registro = LogEventos::registra(eventoInclusao(d.codigoCredor), chave.dsLancamento, {}, d.cabecalho.conta.vlValor,
                                              usuarioPagar(), kOpcaoPagar, TDAOContas::xmlParcelas(db, chave), db);
    LogEventos::nomeiaDocumento(db, QStringLiteral("o lançamento ") + chave.dsLancamento, registro);
    t.confirma();
}

QString salvaAlteracao(const QSqlDatabase& db, const DocumentoPagar& d, int qtdAnterior, const QDate& hoje)
{
    const TChaveDocumento& chave = d.cabecalho.conta.chave;
    verificaDocumentoPagar(d);
    const QList<TParcelaConta> parcelas = zv::receber::parcelasDaGrade(d.linhas, true, hoje);
    // The old and new counts decide what happens to each row. From 5 to 3 instalments, 4 and 5 are
    // deleted and 1 to 3 updated; from 3 to 5, 1 to 3 are updated and 4 and 5 inserted.
    // qtdAnterior must therefore be the count before the edit, not one taken from the edited grid.
    const int quantidade = d.cabecalho.conta.nrParcelas;
    zv::db::Transacao t(db);
    // The claim, the first write: the document as loaded, still under this creditor, not cancelled
    // and of the stamp read with it (TDAOLancto::reclamaCopia, under the document's lock); what
    // follows is read after it.
    if (!TDAOLancto::reclamaCopia(db, chave, d.versao)) {
        const bool existe = TDAOContas::existeLancto(db, chave);
        t.desfaz();
        if (!existe)
            return QStringLiteral("Este lançamento não foi encontrado com este credor. Nada foi alterado!");
        return QStringLiteral("O lançamento %1 foi alterado ou cancelado em outra estação depois de carregado. "
                              "Nada foi alterado: carregue o lançamento de novo.")
            .arg(chave.dsLancamento);
    }
    TDAOContas::alteraLanctoPagar(db, d.cabecalho.conta, d.cabecalho.complemento);
    if (quantidade < qtdAnterior) {
        // Checked here: another workstation may have settled an instalment since it was read.
        if (TDAOContas::temBaixaAcima(db, chave, quantidade)) {
            t.desfaz();
            return zv::receber::mensagemParcelasAmortizadas();
        }
        TDAOContas::apagaParcelasAcima(db, chave, quantidade);
        LogEventos::registra(eventoQuantidade(d.codigoCredor), chave.dsLancamento, {}, d.cabecalho.conta.vlValor,
                             usuarioPagar(), kOpcaoPagar, {}, db);
    }
    for (int i = 0; i < parcelas.size(); ++i) {
        const TParcelaConta& p = parcelas[i];
        // The index counts from 0 and instalments from 1, so with qtdAnterior = 3 the index 3 is
        // instalment 4, the first to insert. Inserted ones start unpaid, as in salvaNovo.
        if (i + 1 > qtdAnterior) {
            TParcelaConta nova = p;
            nova.vlAmortizado = {};
            nova.dtPagamento = {};
            TDAOContas::insereParcela(db, chave, nova);
            continue;
        }
        // The amount received as the grid shows it goes along as the expected value; a result
        // other than one changed row means the stored instalment no longer matches. The rollback
        // then also undoes the header, the deletions and the rows already written in this loop.
        if (TDAOContas::alteraParcelaSemBaixaNova(db, chave, p, p.vlAmortizado) != 1) {
            t.desfaz();
            return zv::receber::mensagemParcelaDesatualizada(p.nrParcela);
        }
    }
    const int registro = LogEventos::registra(eventoAlteracao(d.codigoCredor), chave.dsLancamento, {}, d.cabecalho.conta.vlValor,
                                              usuarioPagar(), kOpcaoPagar, TDAOContas::xmlParcelas(db, chave), db);
    LogEventos::nomeiaDocumento(db, QStringLiteral("a alteração do lançamento ") + chave.dsLancamento, registro);
    t.confirma();
    return {};
}

} // namespace zv::pagar
