#include "aftersale/cancelamento/CancelamentoLancamento.h"

#include "aftersale/cancelamento/CancelamentoDocumentos.h"
#include "aftersale/cancelamento/DAOPosVendaCancelamento.h"
#include "aftersale/cancelamento/RemessaLotes.h"
#include "aftersale/creditos/CreditoUsado.h"
#include "domain/caixa/DAOMovConta.h"
#include "domain/compras/DAOPedidoCompra.h"
#include "domain/documentos/CondicoesLeitura.h"
#include "domain/documentos/DAOBaixaParcela.h"
#include "domain/documentos/DAOCancelamento.h"
#include "domain/documentos/DAOCreditoVendedor.h"
#include "domain/documentos/DAOLancto.h"
#include "domain/documentos/DAOParcela.h"
#include "domain/documentos/DAOVenda.h"
#include "domain/entrada/DAOEntrada.h"
#include "domain/loja/DAOLojaConsultas.h"
#include "domain/produtos/DAOLote.h"
#include "domain/produtos/DAOProduto.h"
#include "domain/produtos/TravaProdutos.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/data/LogEventos.h"
#include "frame/session/Configuracao.h"
#include "frame/session/EstadoLogin.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "platform/ui/Mensagens.h"
#include "sales/gravacao/DAOIteComposicao.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace zv::posvenda {
namespace {

// The launch as the look-up found it: its key and what the questions and the authority's step need.
struct Lancamento {
    TChaveDocumento chave;
    QString cancelado, protocolo, chaveAcesso;
};

struct Item {
    int cdProduto = 0;
    double nrQtd = 0;
    QString nrLote;
};

// The stock mode of a launch's dsFlag (1 when empty).
int modoEstoqueDaFlag(const QString& flag)
{
    const QString f = flag.trimmed();
    return f.isEmpty() ? 1 : f.toInt();
}

// The pre-sale or service order an order closed.
struct OrcamentoDoPedido {
    bool existe = false;
    bool ordemServico = false;
};
OrcamentoDoPedido leOrcamentoDoPedido(const QSqlDatabase& db, const QString& dsLancamento, int cdCliente)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT nrObjeto FROM Orcamento WHERE dsLancamento_1 = :L AND cdCliente = :P "
                                          "ORDER BY nrOrcamento"));
    q.executa({{"L", dsLancamento}, {"P", cdCliente}});
    OrcamentoDoPedido o;
    if (q.proxima()) {
        o.existe = true;
        o.ordemServico = q.valor(0).toInt() > 0;
    }
    return o;
}

QString configuracao(const QSqlDatabase& db, const char* nome)
{
    return ConfiguracaoLoja().atual(db)->texto(QString::fromLatin1(nome)).trimmed();
}

// The launch of the request: number, the looked-up person, the kind's letters (and, for outputs,
// the emission date typed to tell two launches apart).
std::optional<Lancamento> leLancamento(const QSqlDatabase& db, const PedidoCancelamento& p, const TipoLancamento& tipo)
{
    zv::db::Consulta q(db);
    QString sql = QStringLiteral("SELECT dsStatus, dsCancelado, nrProtocolo, nrCHvAcesso "
                                 "FROM Lancto WHERE dsLancamento = :L AND cdPessoa = :P AND (dsStatus = :S1");
    if (tipo.letras.size() > 1)
        sql += tipo.exigeChave ? QStringLiteral(" OR (dsStatus = :S2 AND nrCHvAcesso IS NOT NULL)") : QStringLiteral(" OR dsStatus = :S2");
    sql += QLatin1Char(')');
    const bool porData = p.grupo == Grupo::Saidas && p.dataEmissao.isValid();
    if (porData)
        sql += QStringLiteral(" AND dtEmissao = :D");
    sql += QStringLiteral(" ORDER BY dsStatus");
    q.prepara(sql);
    q.param(QStringLiteral("L"), p.lancamento.trimmed()).param(QStringLiteral("P"), p.pessoa()).param(QStringLiteral("S1"), tipo.letras.value(0));
    if (tipo.letras.size() > 1)
        q.param(QStringLiteral("S2"), tipo.letras.value(1));
    if (porData)
        q.param(QStringLiteral("D"), p.dataEmissao);
    q.executa();
    if (!q.proxima())
        return std::nullopt;
    Lancamento l;
    l.chave = {p.lancamento.trimmed(), p.pessoa(), q.valor(0).toString()};
    l.cancelado = q.valor(1).toString().trimmed();
    l.protocolo = q.valor(2).toString().trimmed();
    l.chaveAcesso = q.valor(3).toString().trimmed();
    return l;
}

QList<Item> leItens(const QSqlDatabase& db, const TChaveDocumento& c)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT cdProduto, nrQtd, nrLote FROM IteLcto WHERE (dsCancelado IS NULL OR dsCancelado <> 'S') "
                                          "AND dsLancamento = :L AND cdPessoa = :P AND dsStatus = :S ORDER BY cdIteLcto NULLS FIRST"));
    q.executa({{"L", c.dsLancamento}, {"P", c.cdPessoa}, {"S", c.dsStatus}});
    QList<Item> r;
    while (q.proxima())
        r.append({q.valor(0).toInt(), q.valor(1).toDouble(), q.valor(2).toString().trimmed()});
    return r;
}

// The numbers of the launches linked to this one, each followed by " | ".
QString listaNumeros(zv::db::Consulta& q)
{
    QString lista;
    while (q.proxima())
        lista += q.valor(0).toString() + QStringLiteral(" | ");
    return lista;
}

// Returns and warranties linked to an output (any person).
QStringList devolucoesVinculadas(const QSqlDatabase& db, const QString& dsLancamento)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT dsLancamento FROM Lancto WHERE dsLancamento_1 = :L AND dsStatus IN ('Q', 'K', 'G', 'H') "
                                          "ORDER BY dsLancamento"));
    q.executa({{"L", dsLancamento}});
    QStringList r;
    while (q.proxima())
        r << q.valor(0).toString();
    return r;
}

// The receipt's own bank movements (by its number and the direction of the launch).
QList<qint64> movimentosDoRecibo(const QSqlDatabase& db, int nrRecibo, const QString& dsTipo)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT cdlancto FROM MovConta WHERE nrRecibo = :R AND dsTipo = :T ORDER BY cdlancto"));
    q.executa({{"R", QString::number(nrRecibo)}, {"T", dsTipo}});
    QList<qint64> r;
    while (q.proxima())
        r << q.valor(0).toLongLong();
    return r;
}

// Products whose item type is the one left out of the reversal (none when no type is set).
QSet<int> produtosForaDoEstorno(const QSqlDatabase& db, const QList<Item>& itens, const QString& tipoItem)
{
    QSet<int> r;
    if (tipoItem.isEmpty())
        return r;
    zv::db::Consulta q(db, QStringLiteral("SELECT 1 FROM Produto WHERE cdProduto = :C AND dsTIPO_ITEM = :T"));
    for (const Item& i : itens) {
        q.executa({{"C", i.cdProduto}, {"T", tipoItem}});
        if (q.proxima())
            r.insert(i.cdProduto);
    }
    return r;
}

double tresCasas(double v) { return std::round(v * 1000.0) / 1000.0; }

// One paid instalment of a refusal, with the receipts named.
QString linhaPaga(const TDAOParcela::Paga& p, const QList<int>& recibos)
{
    return QStringLiteral("\rParcela %1 (documento %2), vencimento %3, valor %4")
               .arg(p.nrParcela)
               .arg(p.dsDocumento, p.dtVencimento.toString(QStringLiteral("dd/MM/yyyy")), p.vlValor.formata())
           + listaNomeada(QStringLiteral("recibo"), numerosDe(recibos));
}

// The refusal of an entry whose instalments someone paid since it was saved: they would go with
// the entry and leave their payment's receipt naming nothing. Empty when none was paid.
QString recusaParcelasPagas(const QList<TDAOParcela::Paga>& pagas)
{
    if (pagas.isEmpty())
        return {};
    QString texto = QStringLiteral("Este lançamento possui parcelas pagas e não pode ser cancelado:");
    for (const TDAOParcela::Paga& p : pagas)
        texto += linhaPaga(p, p.recibos);
    return texto + QStringLiteral("\rEstorne primeiro o pagamento dessas parcelas em Movimentação > Cancelamento, tipo "
                                  "\"Pagamento de Contas\", pelo número do recibo; depois cancele o lançamento.");
}

// The refusal of an order's cancellation over a payment the "parcelas quitadas" question did not
// cover: an instalment paid, or paid again by another receipt, since `vistas` were read. Empty when
// there is none.
QString recusaPagasDepoisDaPergunta(const QList<TDAOParcela::Paga>& vistas, const QList<TDAOParcela::Paga>& agora)
{
    QString texto;
    for (const TDAOParcela::Paga& p : agora) {
        const auto vista = std::find_if(vistas.cbegin(), vistas.cend(),
                                        [&](const TDAOParcela::Paga& v) { return v.dsDocumento == p.dsDocumento; });
        QList<int> novos;
        for (int r : p.recibos)
            if (vista == vistas.cend() || !vista->recibos.contains(r))
                novos << r;
        if (vista == vistas.cend() || !novos.isEmpty())
            texto += linhaPaga(p, novos);
    }
    if (texto.isEmpty())
        return {};
    return QStringLiteral("Este lançamento recebeu pagamento em outra estação depois da pergunta sobre parcelas quitadas:") + texto
           + QStringLiteral("\rNada foi cancelado: cancele de novo para decidir com as parcelas como estão agora.");
}

// The refusal of a cancellation that deletes a customer credit spent (in part or whole) since it
// was made: its instalments would go and leave the spending naming nothing, and cancelling the sale
// that spent it later would find no credit to give back. `abertura` says what is refused,
// `documento` what to cancel once the credit is given back. Empty when none of it was spent.
QString recusaCreditoUsado(const QList<TDAOParcela::CreditoUsado>& usados, const QString& abertura, const QString& documento)
{
    if (usados.isEmpty())
        return {};
    return abertura + linhasCreditoUsado(usados)
           + QStringLiteral("\rCancele primeiro em Movimentação > Cancelamento a venda ou o recebimento que usou o crédito, "
                            "o que o devolve ao cliente; depois cancele %1.")
                 .arg(documento);
}

} // namespace

FatoresEstoque fatoresEstoque(Grupo grupo, int item, int modo, const QString& cfop)
{
    if (grupo == Grupo::Entradas) {
        switch (modo) {
        case 1: return {-1, 0};
        case 2: return {-1, -1};
        case 3: return {0, -1};
        default: return {};
        }
    }
    const QChar c = cfop.trimmed().isEmpty() ? QLatin1Char('6') : cfop.trimmed().at(0);
    const bool entra = c == QLatin1Char('1') || c == QLatin1Char('2') || c == QLatin1Char('3');
    const bool sai = c == QLatin1Char('4') || c == QLatin1Char('5') || c == QLatin1Char('6');
    const bool zero = c == QLatin1Char('0');
    switch (modo) {
    case 1:
        if (entra) return {-1, 0};
        if (sai || (item == 5 && zero)) return {1, 0};
        return {};
    case 2:
        if (entra) return {-1, -1};
        if (sai || cfop.trimmed() == QLatin1String("0000")) return {1, 1};
        if (item == 2 && zero) return {1, 0};
        if (item == 5 && zero) return {1, 1};
        return {};
    case 3:
        if (entra) return {0, -1};
        if (sai) return {0, 1};
        return {};
    default: return {};
    }
}

Desfecho cancelaLancamento(const QSqlDatabase& db, const PedidoCancelamento& p, const OpcoesCancelamento& opcoes)
{
    const std::optional<TipoLancamento> tipo = tipoLancamento(p.grupo, p.item);
    if (!tipo)
        return Desfecho::Desistiu;
    const bool saida = p.grupo == Grupo::Saidas;
    const bool pedido = saida && p.item == 1;
    const QString numero = p.lancamento.trimmed();
    const int pessoa = p.pessoa();

    // Everything before the transaction only asks and tells: what the cancellation reverses is read
    // again inside it, after its claim (another station may save the document again, reformulate the
    // order or spend its credit while the user reads a question).

    // Whether the pre-sale or service order the order came from is used again.
    bool reaproveita = false;
    if (pedido) {
        const OrcamentoDoPedido o = leOrcamentoDoPedido(db, numero, pessoa);
        if (o.existe)
            reaproveita = zv::mensagens().pergunta(
                o.ordemServico ? QStringLiteral("Deseja excluir o lançamento e reaproveitar a O.S. vinculada (SIM), ou não reaproveitar (NÃO) ?")
                               : QStringLiteral("Deseja excluir o lançamento e reaproveitar a Pré-Venda vinculada (SIM), ou não reaproveitar (NÃO) ?"));
    }

    const std::optional<Lancamento> lido = leLancamento(db, p, *tipo);
    if (!lido || lido->cancelado == QLatin1String("S")) {
        zv::mensagens().informa(QStringLiteral("Lançamento não encontrado ou já está cancelado!!!"));
        return Desfecho::NaoEncontrado;
    }
    const Lancamento& l = *lido;

    // The payments the question below covers: a settlement written after it refuses the cancellation
    // (checked again after the claim), never reversed unasked.
    QList<TDAOParcela::Paga> pagasVistas;
    if (pedido) {
        pagasVistas = TDAOParcela::pagasDepoisDaGravacao(db, l.chave);
        const bool quitada = !zv::db::escalar(db, QStringLiteral("SELECT 1 FROM Parcela WHERE dsLancamento = :L AND cdPessoa = :P "
                                                                 "AND ") + zv::dominio::sqlLinhaVenda(QString())
                                                      + QStringLiteral(" AND (dtPagamento IS NOT NULL OR vlAmortizado > 0)"),
                                                  {{"L", numero}, {"P", pessoa}})
                                  .isNull();
        if (quitada && !zv::mensagens().pergunta(QStringLiteral("Este lançamento possui parcelas quitadas. Deseja cancelar mesmo assim?")))
            return Desfecho::Desistiu;
    }

    // A supplier-issued entry goes whole: launch, items and instalments, so its number can be keyed
    // again; never over a payment made since it was saved.
    const bool excluiEntrada = !saida && !p.propria;
    if (excluiEntrada) {
        const QString recusa = recusaParcelasPagas(TDAOParcela::pagasDepoisDaGravacao(db, l.chave));
        if (!recusa.isEmpty()) {
            zv::mensagens().avisa(recusa);
            return Desfecho::Desistiu;
        }
    }
    // The customer credit the cancellation deletes, never once some of it was spent: a return's or
    // warranty's credit, which goes with it, or a credit launch ("Y") cancelled on its own.
    const bool comCredito = !saida && (p.item == 2 || p.item == 10);
    const bool creditoProprio = saida && l.chave.dsStatus == QLatin1String("Y");
    const TChaveDocumento credito{numero, pessoa, QStringLiteral("Y")};
    const auto recusaCredito = [&] {
        if (!comCredito && !creditoProprio)
            return QString();
        const QList<TDAOParcela::CreditoUsado> usados = TDAOParcela::creditoUsado(db, credito);
        if (creditoProprio)
            return recusaCreditoUsado(usados, QStringLiteral("Este crédito já foi usado e não pode ser cancelado:"),
                                      QStringLiteral("o crédito"));
        const QString documento = p.item == 10 ? QStringLiteral("garantia") : QStringLiteral("devolução");
        return recusaCreditoUsado(
            usados, QStringLiteral("O crédito do cliente gerado por esta %1 já foi usado e ela não pode ser cancelada:").arg(documento),
            QStringLiteral("a ") + documento);
    };
    if (const QString recusa = recusaCredito(); !recusa.isEmpty()) {
        zv::mensagens().avisa(recusa);
        return Desfecho::Desistiu;
    }
    // Only an entry that received a purchase order has arrivals to take back, and never more than
    // the order holds as arrived.
    if (!saida) {
        const std::optional<TLinhaLancto> entrada = TDAOLancto::le(db, l.chave);
        if (entrada && entrada->nrPedidoCompra.value_or(0) > 0) {
            const QString recusa = TDAOLojaConsultas::recusaEstornoPedidoCompra(l.chave);
            if (!recusa.isEmpty()) {
                zv::mensagens().avisa(recusa);
                return Desfecho::Desistiu;
            }
        }
    }

    if (saida) {
        const QStringList vinculadas = devolucoesVinculadas(db, numero);
        if (!vinculadas.isEmpty()) {
            QString lista;
            for (const QString& v : vinculadas)
                lista += v + QStringLiteral(" | ");
            zv::mensagens().avisa(QStringLiteral("As devoluções/garantias de nº (s) ") + lista
                                  + QStringLiteral("estarão liberados para uma nova nota fiscal. Ou poderão ser excluidos nesta mesma "
                                                   "tela individualmente por você!"));
        }
    } else {
        zv::db::Consulta q(db, QStringLiteral("SELECT dsLancamento FROM Lancto WHERE dsLancamento_1 = :L AND cdMedico = :P "
                                              "AND dsStatus = 'A' ORDER BY dsLancamento"));
        q.executa({{"L", numero}, {"P", pessoa}});
        const QString lista = listaNumeros(q);
        if (!lista.isEmpty())
            zv::mensagens().avisa(QStringLiteral("Os lançamentos complementares(Conhecimento de Frete e/ou ICMS Substituto) ") + lista
                                  + QStringLiteral(" serão excluídos juntos com a nota fiscal!"));
    }

    // The electronic invoice goes to the authority before the database step, never inside it.
    const bool emiteNFe = configuracao(db, zv::configuracao::nome::TipoNota) == QLatin1String("1");
    bool nfe = false, nfse = false;
    if (emiteNFe && !l.chaveAcesso.isEmpty()) {
        if (!saida)
            nfe = !l.protocolo.isEmpty();
        else if (!l.protocolo.isEmpty() || numero.size() == 5) {
            nfse = numero.size() == 5;
            nfe = !nfse;
        }
    }
    const QStringList boletos = nfse ? boletosDoLancamento(db, numero) : QStringList();
    // A cancellation the authority already accepted, whose database step was interrupted, is
    // finished here without asking the authority again.
    const bool jaHomologado = (nfe || nfse)
                              && TDAOPosVendaCancelamento::situacaoPendente(db, numero, pessoa, l.chave.dsStatus) == QLatin1String("H");
    if ((nfe || nfse) && !jaHomologado) {
        NotaACancelar nota;
        nota.lancamento = numero;
        nota.cdPessoa = pessoa;
        nota.dsStatus = l.chave.dsStatus;
        nota.saida = saida ? p.item : -1;
        nota.chave = l.chaveAcesso;
        nota.protocolo = l.protocolo;
        nota.justificativa = p.justificativa;
        TDAOPosVendaCancelamento::registraPendente(db, {numero, pessoa, l.chave.dsStatus, l.chaveAcesso,
                                                        EstadoLogin().codigoUsuario(), p.justificativa});
        bool homologado = false;
        try {
            homologado = nfse ? CancelarNotaServico(db, nota, opcoes) : CancelaNFe(db, nota, opcoes);
        } catch (const std::exception& e) {
            TDAOPosVendaCancelamento::removePendente(db, numero, pessoa, l.chave.dsStatus);
            RegistraErro(QStringLiteral("TFrmCancelamento.CancelaNFe"), zv::detalheDe(e));
            zv::mensagens().erro(saida ? QStringLiteral("Falha na conexão com o Web Service.")
                                       : QStringLiteral("Ocorreu um erro ao cancelar a nota.\r") + zv::mensagemDe(e));
            return Desfecho::Falhou;
        }
        if (!homologado) {
            TDAOPosVendaCancelamento::removePendente(db, numero, pessoa, l.chave.dsStatus);
            zv::mensagens().erro(QStringLiteral("Não foi possível cancelar esta nota."));
            return Desfecho::Falhou;
        }
        TDAOPosVendaCancelamento::homologaPendente(db, numero, pessoa, l.chave.dsStatus);
    }

    if (opcoes.antesDaTransacao)
        opcoes.antesDaTransacao();

    const QString tipoItem = configuracao(db, zv::configuracao::nome::TipoItemConsumo);
    const auto corpo = [&] {
        const QDateTime agora = zv::db::Relogio::agoraServidor(db);
        // The claim, the first write: only a launch not yet cancelled is marked, under the
        // document's lock. A second workstation (or a clerk who sat on a question meanwhile) finds
        // it cancelled and writes nothing; a save of the document under way is waited for.
        exigeReclamado(TDAOCancelamento::marcaCancelado(db, l.chave, agora, p.justificativa));
        if (pedido) {
            // The order's payments read again under the lock a settlement's writes wait for: one the
            // question did not cover (written since, or being written now) refuses it all.
            TDAOParcela::travaDoDocumento(db, l.chave);
            const QString recusa = recusaPagasDepoisDaPergunta(pagasVistas, TDAOParcela::pagasDepoisDaGravacao(db, l.chave));
            if (!recusa.isEmpty())
                throw RecusaCancelamento(recusa);
        }
        if (excluiEntrada) {
            // Checked again before anything goes: a payment written since the check above, or one
            // being written now (waited for by the lock), refuses the whole cancellation.
            TDAOParcela::travaDoDocumento(db, l.chave);
            const QString recusa = recusaParcelasPagas(TDAOParcela::pagasDepoisDaGravacao(db, l.chave));
            if (!recusa.isEmpty())
                throw RecusaCancelamento(recusa);
        }
        // The launch as it stands now, under the claim: its stock mode and CFOP, the purchase order
        // an entry received and the receipt that spent the supplier's credit for it.
        const std::optional<TLinhaLancto> atual = TDAOLancto::le(db, l.chave);
        if (!atual)
            exigeReclamado(0);
        const int modo = modoEstoqueDaFlag(atual->dsFlag.value_or(QString()));
        const QString cfop = atual->dsCFOP.value_or(QString()).trimmed();
        const bool comPedidoCompra = !saida && atual->nrPedidoCompra.value_or(0) > 0;

        if (comCredito || creditoProprio) {
            // Checked again under the lock every spending of the customer's credit takes, so a sale
            // spending it meanwhile is either seen here or finds it gone.
            TDAOParcela::travaCredito(db, pessoa);
            TDAOParcela::travaDoDocumento(db, credito);
            const QString recusa = recusaCredito();
            if (!recusa.isEmpty())
                throw RecusaCancelamento(recusa);
        }
        if (pedido && PedidoTemVasilhame(db, numero))
            ExcluiEmprestimoVasilhames(db, numero, p.justificativa);
        if (saida) {
            for (const QString& v : devolucoesVinculadas(db, numero))
                TDAOCancelamento::desvinculaDevolucao(db, v, pessoa);
        } else {
            TDAOCancelamento::excluiComplementares(db, numero, pessoa);
            if (comCredito) {
                // The customer credit the return created: its launch and its instalment.
                TDAOCancelamento::excluiParcelas(db, credito);
                TDAOCancelamento::excluiLancto(db, credito);
            }
        }
        // In the sale's order: the pre-sale, the customer's credit, then the products.
        if (pedido) {
            const OrcamentoDoPedido o = leOrcamentoDoPedido(db, numero, pessoa);
            if (o.existe && (reaproveita || o.ordemServico))
                TDAOCancelamento::liberaOrcamento(db, numero, pessoa,
                                                  reaproveita ? TDAOCancelamento::Orcamento::Reaproveita
                                                              : TDAOCancelamento::Orcamento::MarcaCancelada);
        }

        // What the launch wrote, read by its exact links before anything of it is deleted.
        const QList<Item> itens = leItens(db, l.chave);
        const QSet<int> foraDoEstorno = produtosForaDoEstorno(db, itens, tipoItem);
        const QList<int> recibos = TDAOVendaEstorno::recibos(db, l.chave);
        {
            // The settlements of its instalments: one that also paid another launch's instalments is
            // refused, never split.
            const QString recusa = TDAOBaixaParcela::recusaBaixasDeOutros(db, l.chave);
            if (!recusa.isEmpty())
                throw RecusaCancelamento(recusa);
        }
        QList<TChaveDocumento> cartoes;
        int reciboCredito = 0;
        QList<qint64> movimentos;
        for (int r : recibos)
            movimentos += movimentosDoRecibo(db, r, saida ? QStringLiteral("C") : QStringLiteral("D"));
        if (saida) {
            const QDate dataVenda = TDAOVendaEstorno::emissao(db, l.chave);
            if (atual->cdConvenio.value_or(0) > 0 || pedido)
                cartoes = TDAOVendaEstorno::lanctosCartao(db, l.chave, dataVenda);
            const zv::Currency gasto = TDAOVendaEstorno::creditoGasto(db, l.chave);
            if (gasto > zv::Currency())
                reciboCredito = TDAOVendaEstorno::reciboDoCredito(db, l.chave, dataVenda, gasto,
                                                                  recibos.isEmpty() ? std::numeric_limits<int>::max() : recibos.first());
            for (qint64 m : TDAOVendaEstorno::movimentosBanco(db, numero, recibos))
                if (!movimentos.contains(m))
                    movimentos << m;
        } else {
            // The supplier's credit the entry's payment spent, named on its launch.
            reciboCredito = atual->nrReciboCredito.value_or(0);
        }
        // The credit the sale or the entry spent goes back to the person's credit documents.
        if (reciboCredito > 0)
            TDAOVendaEstorno::devolveCredito(db, pessoa, reciboCredito);
        // So does the credit of every settlement its cash rows name, deleted with them below (the
        // paid instalments the user agreed to reverse).
        for (int r : recibos)
            if (const std::optional<TDAOBaixaParcela::CreditoDaBaixa> credito = TDAOBaixaParcela::creditoDaBaixa(db, r))
                TDAOBaixaParcela::devolveCreditoDaBaixa(db, *credito);

        // Stock, item by item: every product locked in code order before the first change.
        QList<QPair<int, double>> fisico, contabil;
        QList<int> produtos;
        for (const Item& i : itens) {
            if (foraDoEstorno.contains(i.cdProduto))
                continue;
            const FatoresEstoque f = fatoresEstoque(p.grupo, p.item, modo, cfop);
            const double q = tresCasas(i.nrQtd);
            // BaixarEstoques lowers the stock: putting back is lowering by the negative.
            if (f.real != 0)
                fisico.append({i.cdProduto, -f.real * q});
            if (f.contabil != 0)
                contabil.append({i.cdProduto, -f.contabil * q});
            if (f.real != 0 || f.contabil != 0)
                produtos << i.cdProduto;
        }
        zv::dominio::travaProdutos(db, produtos, zv::dominio::TravaProduto::Alterar);

        const TChaveDocumento chaveCaixa{numero, pessoa, tipo->exigeChave ? tipo->letras.first() : l.chave.dsStatus};
        TDAOCancelamento::excluiCaixas(db, chaveCaixa);
        for (qint64 m : movimentos)
            TDAOMovConta::exclui(db, m);
        TDAOVendaEstorno::excluiRecibos(db, recibos);
        for (const TChaveDocumento& c : cartoes)
            TDAOVendaEstorno::excluiLancamento(db, c);

        TDAOProduto::BaixarEstoques(db, fisico, contabil);
        if (saida)
            for (const Item& i : itens) {
                if (i.nrLote.isEmpty())
                    continue;
                TLoteCadastro pool;
                pool.cdProduto = i.cdProduto;
                pool.nrLote = i.nrLote;
                pool.quantidade = i.nrQtd;
                TDAOLote::adicionaAoPool(db, pool, false);
            }
        if (!saida && EstadoLogin().habilitaLoteValidade)
            EstornaLotesEntrada(db, numero, pessoa, tipo->letraLote);

        if (!saida) {
            if (comPedidoCompra) {
                try {
                    TDAOLojaConsultas::EstornaQtdChegouPedidoCompra(l.chave);
                } catch (const TDAOPedidoCompra::ChegadaNegativa& e) {
                    throw RecusaCancelamento(e.mensagem());
                }
            }
            if (excluiEntrada) {
                TDAOCancelamento::excluiParcelas(db, l.chave);
                TDAOEntrada::excluirImpressaoConferencia(db, l.chave.dsLancamento, l.chave.cdPessoa, l.chave.dsStatus);
                TDAOCancelamento::excluiItens(db, l.chave);
                TDAOCancelamento::excluiLancto(db, l.chave);
            } else {
                // The store's own invoice stays, marked; nothing of it is owed any more: the
                // instalments nothing was paid of go, so no payables list or batch settlement
                // offers them (what was paid stays as it was).
                TDAOCancelamento::excluiParcelasAbertas(db, l.chave);
            }
        } else {
            // The salesman's credit of the sale goes with it (read while its launch is still there).
            TDAOCreditoVendedor::excluiDaVenda(db, l.chave);
            if (p.item == 5)
                TDAOPosVendaCancelamento::excluiItensDevolucao(db, numero, pessoa);
            TDAOCancelamento::excluiParcelas(db, l.chave);
            if (pedido && reaproveita) {
                // The composite products sold go with the deleted order (its number serves the
                // pre-sale's next sale).
                zv::vendas::TDAOIteComposicao::exclui(db, l.chave);
                TDAOCancelamento::excluiLancto(db, l.chave);
            }
        }
        QString evento = tipo->evento;
        if (pedido && reaproveita)
            evento = QStringLiteral("Exclusão de venda ");
        const QString documento = QStringLiteral("o cancelamento do lançamento ") + numero;
        if (!evento.isEmpty()) {
            const int registro =
                LogEventos::registra(evento + QString::number(pessoa) + QLatin1Char(' ') + p.justificativa, numero, QString(),
                                     p.valor, EstadoLogin().codigoUsuario(), QStringLiteral("9"), QString(), db);
            LogEventos::nomeiaDocumento(db, documento, registro);
        } else {
            // No event row for this kind: the launch marked cancelled tells it was done.
            const TChaveDocumento chave = l.chave;
            zv::db::nomeiaDocumento(db, documento, [chave](const QSqlDatabase& nova) {
                return zv::db::escalar(nova,
                                       QStringLiteral("SELECT 1 FROM Lancto WHERE dsLancamento = :L AND cdPessoa = :P "
                                                      "AND dsStatus = :S AND dsCancelado = 'S'"),
                                       {{"L", chave.dsLancamento}, {"P", chave.cdPessoa}, {"S", chave.dsStatus}})
                    .isValid();
            });
        }
        if (nfe || nfse)
            TDAOPosVendaCancelamento::removePendente(db, numero, pessoa, l.chave.dsStatus);
    };
    const Desfecho d = executaCancelamento(
        db, corpo, [](const QString& mensagem) { return QStringLiteral("Você não pode excluir este lançamento!\r") + mensagem; },
        QStringLiteral("Lançamento excluído com sucesso!"));
    if (d != Desfecho::Cancelado)
        return d;
    // The remittance files of the cancelled service invoice's slips, now that the database step is done.
    if (nfse)
        ExcluiArquivoDeRemessaDosBoletos(boletos);
    return Desfecho::Cancelado;
}

} // namespace zv::posvenda
