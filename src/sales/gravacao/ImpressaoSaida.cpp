#include "sales/gravacao/ImpressaoSaida.h"

#include "domain/loja/FuncoesLoja.h"
#include "frame/data/ImpressaoBalcao.h"
#include "frame/session/Configuracao.h"
#include "frame/session/EstadoLogin.h"
#include "platform/core/Erro.h"
#include "platform/core/Pastas.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Mensagens.h"
#include "sales/impressao/ComprovanteSaida.h"
#include "sales/impressao/LojaComprovante.h"
#include "sales/pagamento/modelo/Pagamento.h"
#include "sales/relatorios/RelPedidos.h"
#include "platform/text/CpfCnpj.h"

#include <QFile>

// The prints after a saved outgoing: the supplier-return slip, or the 40-column sale slip and the
// 80-column order, each as the configuration and the clerk's answers say. The slip texts are
// built by impressao/ComprovanteSaida from the values read here; the order is TfrmRelPedidos.
namespace zv::vendas {

namespace impressao {
namespace {

// What the routine printed.
struct ResultadoImpressao {
    bool comprovante = false; // a 40-column slip went to the printer
    bool pedido = false;      // the 80-column order went to the printer
    QStringList erros;        // one text per print that failed
};

// The observation the slip prints: the payment dialog's text when it has one, else the reason.
QString observacaoComprovante(const TSaidaGravada& s)
{
    if (s.temDialogoPagamento && !s.observacaoPagamento.isEmpty())
        return s.observacaoPagamento;
    return s.motivo;
}

// The company lines of every slip. The street line printed over two slip lines is the company's
// address line (dsEndereco: street, number and district, up to 65 characters); dsLogradouro holds
// the street alone, in the 34 characters the fiscal documents take, and would print without its
// number.
void empresa(DadosComprovanteSaida& d, const QSqlDatabase& db)
{
    const auto config = ConfiguracaoLoja().atual(db);
    d.nmEmpresa = config->texto(QStringLiteral("nmEmpresa"));
    d.dsLogradouro = config->texto(QStringLiteral("dsEndereco"));
}

void imprimeSlip(const QStringList& linhas)
{
    ImprimeTextoBalcao(linhas);
}

QString textoMoeda(zv::Currency v) { return v > zv::Currency() ? v.formata(2) : QStringLiteral("0,00"); }

// The slip's values of a saved sale (items, customer, salesman, open instalments).
DadosComprovanteSaida dadosComprovanteSaida(const TSaidaGravada& s)
{
    DadosComprovanteSaida d;
    d.tipo = s.tipo;
    empresa(d, s.db);
    const loja::ItensLancamento itens = loja::itens(s.db, s.dsLancamento, s.dsStatus);
    d.itens = itens.itens;
    const int cdPessoa = itens.itens.isEmpty() ? s.cdCliente : itens.cdPessoa;
    d.cliente = loja::cliente(s.db, cdPessoa);
    d.vendedor = itens.itens.isEmpty() ? s.nmVendedor : loja::nomePessoa(s.db, itens.cdComissao);
    d.lancamento = s.dsLancamento;
    d.momento = zv::db::Relogio::agoraEstacao();
    d.subTotal = s.subTotal;
    d.total = s.total;
    d.descontoPercentual = s.descontoPercentual;
    if (s.pagamento) {
        const TPagamentoComposto& p = *s.pagamento;
        PagamentoComprovante pc;
        pc.troco = p.getTrocoEmDinheiro();
        pc.dinheiro = p.dinheiro.valor;
        pc.credito = p.credito.valor;
        pc.cheque = p.cheque.valor;
        pc.cartao = p.cartao.valor;
        pc.transferencia = p.transferencia.valor;
        for (const TTransferencia& t : p.transferencia.listaTransferencias)
            pc.transferencias.append({t.tPag, t.valor});
        pc.crediario = p.crediario.valor;
        if (pc.crediario > zv::Currency())
            pc.parcelasAbertas = loja::parcelasAbertas(s.db, cdPessoa, s.dsLancamento);
        d.pagamento = pc;
    }
    d.observacao = observacaoComprovante(s);
    return d;
}

// The return slip's values (items of status "M", the supplier, the employee).
DadosComprovanteSaida dadosComprovanteDevolucao(const TSaidaGravada& s)
{
    DadosComprovanteSaida d;
    d.tipo = s.tipo;
    empresa(d, s.db);
    const loja::ItensLancamento itens = loja::itens(s.db, s.dsLancamento, QStringLiteral("M"));
    d.itens = itens.itens;
    d.cliente = loja::fornecedor(s.db, itens.itens.isEmpty() ? s.cdCliente : itens.cdPessoa);
    d.vendedor = loja::nomePessoa(s.db, s.cdVendedor);
    d.lancamento = s.dsLancamento;
    d.momento = zv::db::Relogio::agoraEstacao();
    d.subTotal = s.subTotal;
    d.total = s.total;
    d.descontoPercentual = s.descontoPercentual;
    return d;
}

// Fills the order print with the saved sale: title, customer block and documents, items,
// payment amounts, observation and the first twelve store-credit instalments.
void preencheRelPedidos(TfrmRelPedidos& rel, const TSaidaGravada& s)
{
    static const char* const titulos[] = {nullptr, nullptr, "Outras Saídas", "Conserto", "Garantia / Demonstração",
                                          "Doação", "Transferência"};
    if (s.tipo >= 2 && s.tipo <= 6)
        rel.QRLblTitulo->texto = u8(titulos[s.tipo]);
    rel.qrlblEmissao->texto = zv::db::Relogio::agoraEstacao().toString(QStringLiteral("dd/MM/yy hh:mm"));

    zv::db::Consulta cliente(s.db, QStringLiteral(
        "SELECT P.nmPessoa, P.cdPessoa, E.dsUf, E.nmLogradouro, E.dsBairro, E.dsCidade, E.dsComplemento, E.nrNumero, "
        "E.dsCep, P.Existir FROM Pessoa P JOIN Endereco E ON E.cdPessoa = P.cdPessoa WHERE P.cdPessoa = :cd"));
    cliente.executa({{"cd", s.cdCliente}});
    const bool achou = cliente.proxima();
    const auto campo = [&](const char* c) { return achou ? cliente.valor(QString::fromLatin1(c)).toString() : QString(); };
    rel.QrlEndereco->texto = u8("Endereço: ") + campo("nmLogradouro");
    rel.QrlComplemento->texto = u8("Complemento: ") + campo("dsComplemento");
    rel.QrlCep->texto = u8("Cep...: ") + campo("dsCep");
    rel.QrlNr->texto = u8("N°....: ") + campo("nrNumero");
    rel.QrlCidade->texto = u8("Cidade..: ") + campo("dsCidade");
    rel.QrlBairro->texto = u8("Bairro: ") + campo("dsBairro");
    const bool fisica = campo("Existir") == QLatin1String("F");

    const QVariant telefone = zv::db::escalar(
        s.db, QStringLiteral("SELECT nmTelefone FROM Telefone WHERE cdPessoa = :cd ORDER BY cdTelefone LIMIT 1"),
        {{"cd", s.cdCliente}});
    rel.QrlTelefone->texto = u8("Telefone: ") + telefone.toString();

    rel.qrlTipoCobranca->texto = s.pagamento && !s.pagamento->crediario.descricaoTipoCobranca.isEmpty()
        ? u8("Cobrança: ") + s.pagamento->crediario.descricaoTipoCobranca
        : QString();

    // The customer's documents, the code bound.
    zv::db::Consulta docs(s.db, fisica ? QStringLiteral("SELECT dsCpf, dsIdentidade FROM P_Fisica WHERE cdPessoa = :cd")
                                       : QStringLiteral("SELECT CGC, dsInscricaoEstadual FROM P_Juridica WHERE cdPessoa = :cd"));
    docs.executa({{"cd", s.cdCliente}});
    const bool temDocs = docs.proxima();
    rel.QrlCPF->texto = u8("CPF/CNPJ..: ") + (temDocs ? zv::documento::formataCpfCnpj(docs.valor(0).toString()) : QString());
    rel.QrlRG->texto = u8("RG/INSC: ") + (temDocs ? docs.valor(1).toString() : QString());

    rel.abreItens(s.dsStatus, s.dsLancamento, s.cdCliente);
    if (s.tipo == 0)
        rel.QrlChave->texto = u8("Equipamento: ") + NumeroSerieObjetoOrcamento(s.dsLancamento.toInt());
    rel.QrlnrOrcamento->texto = s.dsLancamento;
    rel.QrlVendedor->texto = u8("Vendedor: ") + s.nmVendedor;
    rel.QrlCliente->texto = QString::number(s.cdCliente) + QStringLiteral(" - ") + s.nmCliente;

    const QString zero = QStringLiteral("0,00");
    if (s.pagamento) {
        const TPagamentoComposto& p = *s.pagamento;
        rel.QrlDinheiro->texto = textoMoeda(p.dinheiro.valor);
        rel.QrlChequeV->texto = textoMoeda(p.cheque.valor);
        rel.qrlCredito->texto = textoMoeda(p.credito.valor);
        rel.QrlTroco->texto = textoMoeda(p.getTrocoEmDinheiro());
        rel.QrlCartao->texto = textoMoeda(p.cartao.valor);
        rel.QrlPrazo->texto = textoMoeda(p.crediario.valor);
        rel.QrlDepBanc->texto = textoMoeda(p.transferencia.valor);
    } else {
        for (auto* e : {rel.QrlDinheiro, rel.QrlChequeV, rel.QrlPrazo, rel.qrlCredito, rel.QrlCartao})
            e->texto = zero;
    }

    rel.QrlObservacao->texto = s.temDialogoPagamento ? s.observacaoPagamento : s.motivo;
    rel.qrlPromocional->visivel = rel.QrlObservacao->texto.isEmpty();

    if (s.pagamento && s.pagamento->crediario.valor > zv::Currency() && !s.pagamento->crediario.parcelas.isEmpty()) {
        const auto& parcelas = s.pagamento->crediario.parcelas;
        // The documents as the save numbered them: an at-sight part takes the first number, so the
        // store-credit instalments follow it under the launch's count.
        const int total = s.nrParcelas > 0 ? s.nrParcelas : s.pagamento->crediario.numeroParcelas;
        const int primeiro = std::max(0, total - int(parcelas.size()));
        for (int i = 0; i < std::min<qsizetype>(12, parcelas.size()); ++i) {
            rel.QrLblDocumento[i]->texto = NumeroDocumentoParcela(s.dsLancamento, total, primeiro + i + 1);
            rel.QrLblVencto[i]->texto = parcelas[i].dataVencimento.toString(QStringLiteral("dd/MM/yyyy"));
            rel.QrLblValor[i]->texto = parcelas[i].valor.formata(2);
        }
    }
}

// Kind 7 prints only its return slip (when the clerk wants it). Other kinds: the 40-column slip is
// offered when the sale has a payment or is kind 2, Texto.txt exists in the program folder and
// campo_26 is "S"; the order prints when dsImprimePedido is "S". A failed print does not stop the
// other; every failure is answered in `erros`.
ResultadoImpressao imprimeSaida(const TSaidaGravada& s)
{
    ResultadoImpressao r;
    const auto falha = [&r](const char* oque, const std::exception& e) {
        r.erros << u8(oque) + zv::mensagemDe(e);
    };
    if (s.tipo == 7) {
        if (zv::mensagens().pergunta(u8("Deseja imprimir essa devolução na impressora de 40 colunas?"))) {
            try {
                imprimeSlip(TextoComprovanteDevolucao(dadosComprovanteDevolucao(s)));
                r.comprovante = true;
            } catch (const std::exception& e) {
                falha("Não foi possível imprimir o comprovante da devolução: ", e);
            }
        }
        return r;
    }

    const bool ofereceSlip = (s.pagamento || s.tipo == 2) && QFile::exists(zv::pastas::arquivo(QStringLiteral("Texto.txt")))
        && EstadoLogin().perguntaComprovante40 == QLatin1String("S");
    if (ofereceSlip && zv::mensagens().pergunta(u8("Deseja imprimir esse pedido na impressora de 40 colunas?"))) {
        try {
            imprimeSlip(TextoComprovanteSaida(dadosComprovanteSaida(s)));
            r.comprovante = true;
        } catch (const std::exception& e) {
            falha("Não foi possível imprimir o comprovante de 40 colunas: ", e);
        }
    }

    if (EstadoLogin().dsImprimePedido == QLatin1String("S")) {
        const bool meiaFolha = zv::mensagens().pergunta(u8("Imprimir em meia folha?"));
        try {
            TfrmRelPedidos rel(s.db);
            rel.defineMeiaFolha(meiaFolha);
            preencheRelPedidos(rel, s);
            r.pedido = rel.Print(s.dono);
        } catch (const std::exception& e) {
            falha("Não foi possível imprimir o pedido: ", e);
        }
    }
    return r;
}

} // namespace
} // namespace impressao

void ImprimeComprovanteSaida(const TSaidaGravada& saida)
{
    const impressao::ResultadoImpressao r = impressao::imprimeSaida(saida);
    if (!r.erros.isEmpty())
        throw zv::Erro(r.erros.join(QLatin1Char('\n')));
}

} // namespace zv::vendas
