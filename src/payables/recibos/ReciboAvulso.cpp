/*
 * Holds the rules of free and stored receipts apart from the screen. A person box's text is split
 * into name and code, completed from the database when the code is missing, and turned back into
 * the name to print. Issuing checks the amount and then either takes a number from a counter or
 * stores a receipt with one item. Reprinting loads the stored receipt and its cash rows, whose
 * direction decides which balance is shown. The sentence and the collected values finally become
 * the lines of the 40-column text.
 */
#include "payables/recibos/ReciboAvulso.h"

#include "domain/documentos/DAOBaixaParcela.h"
#include "domain/pessoas/NEGPEssoa.h"
#include "frame/data/Contadores.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/session/Configuracao.h"
#include "frame/store/NEGLoja.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/ConfereDocumento.h"
#include "platform/db/Consulta.h"
#include "platform/db/Identificacao.h"
#include "platform/db/Transacao.h"
#include "receivables/recibos/ReciboBaixa.h"

using zv::Currency;

namespace zv::pagar {

// The comma is appended whatever the city holds, so an empty city still yields ",".
LojaRecibo leLojaRecibo(const QSqlDatabase& db)
{
    const auto cfg = ConfiguracaoLoja().atual(db);
    LojaRecibo l;
    l.nome = cfg->texto(QStringLiteral("nmEmpresa"));
    l.documento = DocumentosEmpresa(QStringLiteral("CNPJ: "), cfg->texto(QStringLiteral("dsCgc")),
                                    cfg->texto(QStringLiteral("dsInscricao")));
    l.endereco = cfg->texto(QStringLiteral("dsEndereco"));
    l.cidade = cfg->texto(QStringLiteral("dsCidade")) + QStringLiteral(",");
    return l;
}

QString sqlPessoasRecibo()
{
    // The code breaks ties, so people with the same name keep a fixed order in the list.
    return QString::fromUtf8("SELECT nmPessoa AS Nome, cdPessoa AS \"Código\" FROM Pessoa ORDER BY zv_ordem(nmPessoa), cdPessoa");
}

// "Ana | 12" gives the name "Ana" and code 12. "Ana" alone, or "Ana | x", gives the name without a
// code.
EntradaPessoa leEntradaPessoa(const QString& texto)
{
    EntradaPessoa e;
    const QStringList partes = texto.split(QLatin1Char('|'));
    e.nome = partes.value(0).trimmed();
    if (partes.size() > 1) {
        bool ok = false;
        // toInt answers 0 when it fails, so temCodigo and not the number tells whether a code was
        // given.
        e.codigo = partes.at(1).trimmed().toInt(&ok);
        e.temCodigo = ok;
    }
    return e;
}

void identificaPessoa(const QSqlDatabase& db, EntradaPessoa& e)
{
    // A code already present wins over the name, and an empty name must not be looked up.
    if (e.temCodigo || e.nome.isEmpty())
        return;
    const zv::db::TextoIdentifica nome(QStringLiteral("nmPessoa"));
    zv::db::Consulta q(db, QStringLiteral("SELECT cdPessoa FROM Pessoa WHERE ") + nome.condicao() + QStringLiteral(" ORDER BY ")
                               + nome.ordem(QStringLiteral("cdPessoa")) + QStringLiteral(" LIMIT 1"));
    nome.liga(q, e.nome).executa();
    if (q.proxima()) {
        e.codigo = q.valor(0).toInt();
        e.temCodigo = true;
    }
}

QString nomeDaEntrada(const EntradaPessoa& e)
{
    if (!e.temCodigo)
        return e.nome;
    // A code that finds nobody gives an empty name, not the typed one, so the caller can tell it
    // apart from a valid person.
    const TPessoa p = TNEGPEssoa::getPessoa(e.codigo);
    return p.codigo() > 0 ? p.nome().trimmed() : QString();
}

bool pessoaUnicaRecibo(const QSqlDatabase& db, int cdPessoa)
{
    return zv::db::escalar(db, QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE cdPessoa = :CODIGO"), {{"CODIGO", cdPessoa}})
               .toInt()
        == 1;
}

bool reciboPeloContadorOrcamento()
{
    return InstalacaoListada(QStringLiteral("RECIBO"), QStringLiteral("NumeroPeloOrcamento"),
                             TNEGLoja::getFlagEmpresaConfiguracao());
}

bool reciboAvulsoSegundaVia()
{
    return InstalacaoListada(QStringLiteral("RECIBO"), QStringLiteral("SegundaVia"), TNEGLoja::getFlagEmpresaConfiguracao());
}

// With the quote counter the result is only a number: no Recibo row exists, so carregaRecibo
// cannot find it later. Otherwise receipt and item are written together, and the number is
// returned only after the commit.
QString gravaReciboAvulso(const QSqlDatabase& db, const NovoRecibo& r)
{
    // A receipt acknowledges an amount received: above zero and one a document can carry.
    zv::exigeDinheiro(r.valor, QStringLiteral("Valor"), zv::Sinal::Positivo);
    zv::db::Transacao tr(db);
    QString numero;
    if (reciboPeloContadorOrcamento()) {
        numero = QString::number(zv::contadores::proximoSequencial(db, QStringLiteral("nrOrcamento")));
    } else {
        // A signer without a code is stored as 1, the value carregaRecibo reads back as "the store
        // signs".
        const EntradaPessoa assinante = leEntradaPessoa(r.assinante);
        const int nr = TDAOBaixaParcela::insereRecibo(db, r.cdPessoa, r.data, assinante.temCodigo ? assinante.codigo : 1,
                                                      r.valor, r.referencia);
        // The item is required even for a free receipt: carregaRecibo only finds receipts that
        // have at least one IteRecibo row.
        TDAOBaixaParcela::ItemRecibo item;
        item.nrRecibo = nr;
        item.vlPagamento = r.valor;
        TDAOBaixaParcela::insereItemRecibo(db, item);
        numero = QString::number(nr).left(14);
        // Registered before the commit, with a check that looks for the row by its number on the
        // connection it is handed. The number is captured by value, so the check does not depend
        // on this function's locals.
        zv::db::nomeiaDocumento(db, QStringLiteral("o recibo ") + numero, [nr](const QSqlDatabase& nova) {
            return zv::db::escalar(nova, QStringLiteral("SELECT 1 FROM Recibo WHERE nrRecibo = :R"), {{"R", nr}}).isValid();
        });
    }
    tr.confirma();
    return numero;
}

QString sentencaRecibo(const QString& nome, const QString& referencia)
{
    if (referencia.isEmpty())
        return QStringLiteral("Recebi(emos) de(a) ") + nome
            + QString::fromUtf8(", a importância líquida acima discriminada. Para clareza firmo o presente.");
    return QStringLiteral("Recebi(emos) de(a) ") + nome
        + QString::fromUtf8(", a importância líquida acima discriminada. Correspondente à ") + referencia
        + QStringLiteral(". Para clareza firmo o presente.");
}

QString sentencaPagamento(const QString& loja)
{
    return QStringLiteral("Recebi(emos) de(a) ") + loja
        + QString::fromUtf8(" a importância líquida acima discriminada. Para clareza firmo o presente.");
}

ReciboCarregado carregaRecibo(const QSqlDatabase& db, int nrRecibo)
{
    // The customer must exist (inner join), but legal name and signer are left joins, so a
    // customer without a P_Juridica row or a receipt without a signer is still found. Values are
    // read below by position; a new column in the middle would shift them.
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT P.Existir, J.nmRazao, R.dtEmissao, R.vlValor, P.nmPessoa, R.dsObs, P.cdPessoa, R.cdPessoa_1,"
        " A.nmPessoa AS NOMEASS, (SELECT COUNT(*) FROM Caixa C WHERE C.nrRecibo = R.nrRecibo) AS nrCaixas"
        " FROM Recibo R INNER JOIN Pessoa P ON P.cdPessoa = R.cdPessoa"
        " LEFT JOIN P_Juridica J ON J.cdPessoa = P.cdPessoa LEFT JOIN Pessoa A ON A.cdPessoa = R.cdPessoa_1"
        " WHERE R.nrRecibo = :N_RECIBO AND EXISTS (SELECT 1 FROM IteRecibo IT WHERE IT.nrRecibo = R.nrRecibo)"));
    q.executa({{"N_RECIBO", nrRecibo}});
    ReciboCarregado r;
    // Not found leaves achado false and the other fields at their defaults, so callers must test
    // achado first.
    if (!q.proxima())
        return r;
    r.achado = true;
    // The legal name counts only for a person marked "J", even if a P_Juridica row exists for
    // another kind.
    r.razao = texto(q.valor(0)) == QLatin1String("J") ? texto(q.valor(1)).trimmed() : QString();
    r.data = q.valor(2).toDate();
    r.valor = Currency::deVariant(q.valor(3));
    // Read ahead of its column order because the "name|code" text on the next line needs it.
    r.cdPessoa = q.valor(6).toInt();
    r.cliente = texto(q.valor(4)) + QStringLiteral("|") + QString::number(r.cdPessoa);
    r.referencia = texto(q.valor(5));
    const int assinante = q.valor(7).isNull() ? 0 : q.valor(7).toInt();
    // A signer is reported only for a receipt without cash rows and with a code other than 0 or 1.
    // Signer 57 on a free receipt gives "name|57"; the same signer on a receipt with cash rows is
    // left empty.
    if (q.valor(9).toInt() == 0 && assinante != 0 && assinante != 1)
        r.assinante = texto(q.valor(8)) + QStringLiteral("|") + QString::number(assinante);
    return r;
}

PagamentoRecibo pagamentoRecibo(const QSqlDatabase& db, int nrRecibo)
{
    PagamentoRecibo p;
    // MIN reduces several matching instalments to one note, so each cash row comes back once. The
    // order by cdCaixa fixes which row counts as the first.
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT C.cdPessoa, C.dsExtenso, C.vlValor, C.dsDeb_Cred,"
        " (SELECT MIN(PARC.dsObservacao) FROM IteRecibo I INNER JOIN Parcela PARC ON PARC.dsLancamento = C.dsLancamento"
        " AND PARC.cdPessoa = C.cdPessoa AND PARC.dsStatus = C.dsStatus AND PARC.dsDocumento = I.dsDocumento"
        " WHERE I.nrRecibo = C.nrRecibo) FROM Caixa C WHERE C.nrRecibo = :N_RECIBO ORDER BY C.cdCaixa"));
    q.executa({{"N_RECIBO", nrRecibo}});
    while (q.proxima()) {
        // Person, direction and note come from the first row alone; later rows only add their
        // means of payment.
        if (!p.temCaixa) {
            p.temCaixa = true;
            p.cdPessoa = q.valor(0).toInt();
            p.direcao = texto(q.valor(3));
            p.observacao = texto(q.valor(4));
        }
        const QString meio = texto(q.valor(1));
        // A row without a means text adds no line, yet it has already set temCaixa, so meios can
        // be empty although cash rows exist.
        if (!meio.isEmpty())
            p.meios << meio + QStringLiteral(": R$ ") + Currency::deVariant(q.valor(2)).formata(2);
    }
    return p;
}

// Without cash rows there is no person to count for, and the balance is zero. Any direction other
// than "D", an empty one included, counts the receivables.
Currency saldoAtualRecibo(const QSqlDatabase& db, const PagamentoRecibo& p)
{
    if (!p.temCaixa)
        return {};
    return zv::receber::saldoDevedor(db, p.cdPessoa,
                                     p.direcao == QLatin1String("D") ? zv::receber::LadoSaldo::Pagar
                                                                     : zv::receber::LadoSaldo::Receber);
}

// An empty payment list marks a free receipt: one "Dinheiro" line with the whole amount replaces
// the means, and neither note nor items are printed.
QStringList linhasReciboAvulso40(const TextoReciboAvulso& t)
{
    const QString branco = QStringLiteral(" ");
    QStringList l;
    l << t.cabecalho << branco << linhaNumeroRecibo40(t.numero, t.data) << branco;
    const QString extenso = extensoRecibo40(t.valor);
    if (!extenso.isEmpty()) {
        // The amount in words takes at most two lines, 46 characters and then 40: a text of 60
        // prints as 46 and 14.
        l << extenso.left(46);
        if (extenso.size() > 46)
            l << extenso.mid(46, 40);
    }
    l << branco;
    const QString sentenca = t.sentenca.trimmed();
    l << sentenca.left(47);
    // The sentence is cut every 47 characters, without regard to words, into at most eight lines
    // (376 characters). One of 100 characters gives 47, 47 and 6; the remaining rounds find
    // nothing and add no blank lines.
    for (int i = 1; i < 8; ++i) {
        const QString parte = sentenca.mid(i * 47, 47);
        if (!parte.isEmpty())
            l << parte;
    }
    l << branco << centro40(QStringLiteral("FORMA DE PAGAMENTO: "));
    if (!t.pagamentos.isEmpty())
        l << t.pagamentos << branco << QStringLiteral("Obs: ") + t.observacao;
    else
        l << centro40(QStringLiteral("Dinheiro.........: ") + t.valor.formata(2));
    l << branco;
    if (!t.pagamentos.isEmpty())
        l << linhasItensRecibo40(t.itens) << branco;
    l << centro40(QStringLiteral("Documento sem valor fiscal")) << branco << branco;
    l << linhasAssinaturaRecibo40(true);
    l << t.usuario;
    // Blank lines move the paper on past the user's line before the cut.
    for (int i = 0; i < 6; ++i)
        l << branco;
    l << corteRecibo40();
    return l;
}

} // namespace zv::pagar
