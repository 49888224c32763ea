/*
 * Prints a purchase order, either with its prices or as a packing list without them, from one
 * shared layout. The constructor places every element and gathers those that show money or tax
 * rates in m_valores. preenche then loads the items, fills the labels from the header it is given
 * and from the database, and switches visibility according to the kind of document. The totals are
 * left to QRMdRelBeforePrint, which works them out from the loaded rows and the discount that
 * preenche stored, so preenche has to come before any layout.
 */
#include "purchasing/orders/RelPedidoCompra.h"

#include "frame/data/Conexoes.h"
#include "frame/session/CasasDecimais.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/text/CpfCnpj.h"
#include "purchasing/orders/ConsultasPedido.h"

using namespace zv::rel;

namespace {
// Builds a number mask with a fixed count of decimals: 2 gives "0.00" and 3 gives "0.000". Zero or
// less gives "0", with no decimal point and no negative length passed to QString.
QString mascaraCasas(int casas) { return casas <= 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(casas, QLatin1Char('0')); }
} // namespace

TFrmRelPedidoCompra::TFrmRelPedidoCompra(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelPedidoCompra"));
    setWindowTitle(QStringLiteral("Impressão do Pedido de Compra"));
    QRMdRel.titulo = QStringLiteral("Pedido de Compra");
    QRLblTitulo->texto = QStringLiteral("Pedido de Compra");

    // This band carries the company, supplier and order details above the rule at y 38, and the
    // column titles below it at y 40 and 44.
    Banda& cab = QRMdRel.banda(TipoBanda::CabecalhoColunas, 50);
    QRLblCnpj = &cab.texto(0, 0, 120, 4, QString()).chamado(QStringLiteral("QRLblCnpj"));
    QRLblEnderecoEmpresa = &cab.texto(0, 4, 190, 4, QString()).chamado(QStringLiteral("QRLblEnderecoEmpresa"));
    const auto rotulo = [&](double x, double y, const char* t) { cab.texto(x, y, 28, 4, QString::fromUtf8(t)).negrito(); };
    rotulo(0, 10, "Fornecedor:");
    QRLblFornecedor = &cab.texto(28, 10, 100, 4, QString()).chamado(QStringLiteral("QRLblFornecedor"));
    rotulo(130, 10, "Cep...:");
    QRLblCep = &cab.texto(150, 10, 40, 4, QString()).chamado(QStringLiteral("QRLblCep"));
    rotulo(0, 15, "Endereço:");
    QRLblEndereco = &cab.texto(28, 15, 100, 4, QString()).chamado(QStringLiteral("QRLblEndereco"));
    rotulo(130, 15, "Telefone:");
    QRLblTelefone = &cab.texto(150, 15, 40, 4, QString()).chamado(QStringLiteral("QRLblTelefone"));
    rotulo(0, 20, "Bairro:");
    QRLblBairro = &cab.texto(28, 20, 60, 4, QString()).chamado(QStringLiteral("QRLblBairro"));
    rotulo(90, 20, "Cidade...:");
    QRLblCidade = &cab.texto(110, 20, 80, 4, QString()).chamado(QStringLiteral("QRLblCidade"));
    rotulo(0, 25, "Transportadora:");
    QRLblTransportadora = &cab.texto(28, 25, 100, 4, QString()).chamado(QStringLiteral("QRLblTransportadora"));
    rotulo(130, 25, "Telefone:");
    QRLblTelTransp = &cab.texto(150, 25, 40, 4, QString()).chamado(QStringLiteral("QRLblTelTransp"));
    cab.texto(0, 31, 20, 5, QStringLiteral("Pedido:")).negrito();
    QRLblPedido = &cab.texto(20, 31, 30, 5, QString()).negrito().chamado(QStringLiteral("QRLblPedido"));
    QRLblFuncionario = &cab.texto(55, 31, 80, 5, QString()).chamado(QStringLiteral("QRLblFuncionario"));
    QRLblDataImpressao = &cab.texto(140, 31, 50, 5, QString()).chamado(QStringLiteral("QRLblDataImpressao"));
    cab.linha(0, 38, 190, 38);
    // With valor set, the title also joins m_valores and so disappears from the packing list
    // together with its column. A new money or rate column needs both its title and its field in
    // that list, or one of them would still print there.
    const auto titulo = [&](double x, double l, const char* t, bool valor = false) {
        Elemento& e = cab.texto(x, 40, l, 4, QString::fromUtf8(t)).negrito();
        if (valor)
            m_valores << &e;
    };
    titulo(0, 13.5, "Código");
    titulo(14, 18.5, "Ref. Forn.");
    titulo(33, 19, "Ref. Interna");
    titulo(52.5, 19.5, "Prateleira");
    titulo(72, 46, "Descrição");
    titulo(116, 20, "Quantidade");
    titulo(138, 18, "Alíquotas", true);
    // Second title line, under "Alíquotas": it names the two rate fields that share this heading,
    // ICMS first and IPI second, in the order the detail band places them.
    m_valores << &cab.texto(138, 44, 18, 4, QStringLiteral("ICMS -  IPI")).negrito();
    titulo(156, 16, "Preço", true);
    titulo(172, 18, "Total", true);

    Banda& d = QRMdRel.banda(TipoBanda::Detalhe, 5);
    // The code a size smaller (ten digits fit); the references, the shelf and the description wrap.
    d.campo(0, 0, 13.5, 5, QStringLiteral("cdProduto")).tamanhoFonte(7);
    d.campo(14, 0, 18.5, 5, QStringLiteral("dsReferForn")).comQuebra();
    d.campo(33, 0, 19, 5, QStringLiteral("dsReferencia")).comQuebra();
    d.campo(52.5, 0, 19.5, 5, QStringLiteral("dsPrateleira")).comQuebra();
    d.campo(72, 0, 46, 5, QStringLiteral("nmProduto")).comQuebra().chamado(QStringLiteral("QRDBTextDescricao"));
    d.campo(118, 0, 16, 5, QStringLiteral("Nrqtd")).aDireita().chamado(QStringLiteral("QRDBTextQtd"));
    // Shares its position with the quantity field above. preenche shows exactly one of the two, so
    // they don't print over each other.
    d.texto(118, 0, 18, 5, QStringLiteral("[         ]")).chamado(QStringLiteral("QRLblCaixa"));
    m_valores << &d.campo(136, 0, 9, 5, QStringLiteral("nrIcms")).comMascara(QStringLiteral("#,##0.00")).aDireita();
    m_valores << &d.campo(145, 0, 9, 5, QStringLiteral("nrIpi")).comMascara(QStringLiteral("#,##0.00")).aDireita();
    // No mask is given here because the number of decimals comes with each order; preenche finds
    // the field by this name and sets it.
    m_valores << &d.campo(154, 0, 18, 5, QStringLiteral("vlUnitario")).aDireita().chamado(QStringLiteral("QRDBTextPreco"));
    // The row total is quantity times unit price, before discount, IPI or freight: 3 at 12.50
    // gives 37.50. A null in either column converts to 0 and makes the total 0.
    m_valores << &d.calculado(172, 0, 18, 5, [](const Registro& r) {
                      return QVariant(r.valor(QStringLiteral("Nrqtd")).toDouble() * r.valor(QStringLiteral("vlUnitario")).toDouble());
                  })
                      .comMascara(QStringLiteral("#,##0.00"))
                      .aDireita()
                      .chamado(QStringLiteral("QRExprTotal"));

    Banda& s = QRMdRel.banda(TipoBanda::Resumo, 70);
    QRLblEmissao = &s.texto(0, 2, 110, 4, QString()).chamado(QStringLiteral("QRLblEmissao"));
    QRLblPrevisao = &s.texto(0, 7, 110, 4, QString()).chamado(QStringLiteral("QRLblPrevisao"));
    QRLblFormaPgto = &s.texto(0, 12, 110, 4, QString()).chamado(QStringLiteral("QRLblFormaPgto"));
    s.texto(0, 17, 16, 4, QStringLiteral("Entrega:")).negrito();
    // The delivery address (300 characters) and the observation print whole: each grows the
    // summary and moves what stands below it down.
    QRLblEntrega = &s.texto(16, 17, 100, 8, QString()).alinhado(Qt::AlignLeft | Qt::AlignTop).chamado(QStringLiteral("QRLblEntrega"));
    s.quebraEmpurrando(*QRLblEntrega);
    QRLblFrete = &s.texto(0, 26, 110, 4, QStringLiteral("Frete:")).chamado(QStringLiteral("QRLblFrete"));
    s.texto(0, 31, 22, 4, QStringLiteral("Observação:")).negrito();
    QRLblObs = &s.texto(0, 35, 115, 20, QString()).alinhado(Qt::AlignLeft | Qt::AlignTop).chamado(QStringLiteral("QRLblObs"));
    s.quebraEmpurrando(*QRLblObs);
    // Adds one line of the totals block, a caption ending at x 165 and a value from there to 190.
    // Both go into m_valores, so the packing list loses the caption along with the amount. The
    // value element is returned for the caller to keep, since its text is filled in later.
    const auto total = [&](double y, const char* t, const char* nome, bool negrito = false) {
        Elemento& r = s.texto(125, y, 40, 4, QString::fromUtf8(t)).aDireita();
        r.negrito(negrito);
        m_valores << &r;
        Elemento& v = s.texto(165, y, 25, 4, QString()).aDireita().chamado(QString::fromLatin1(nome));
        v.negrito(negrito);
        m_valores << &v;
        return &v;
    };
    QRLblSubTotal = total(2, "Sub Total R$:", "QRLblSubTotal");
    // The only value of this block that preenche writes, as a percentage; the others are amounts
    // set at each layout.
    QRLblDesconto = total(7, "Desconto:", "QRLblDesconto");
    QRLblTotalIPI = total(12, "Total IPI R$:", "QRLblTotalIPI");
    QRLblTotalFrete = total(17, "Total Frete R$:", "QRLblTotalFrete");
    QRLblTotal = total(22, "Total R$:", "QRLblTotal", true);
    QRLblTotalICMS = total(27, "Total ICMS R$:", "QRLblTotalICMS");
    QRLblTotalICMSSub = total(32, "Total c/ ICMS SUB:", "QRLblTotalICMSSub", true);
    s.linha(10, 58, 80, 58);
    s.texto(10, 59, 70, 4, QStringLiteral("Empresa")).centralizado();
    s.linha(110, 58, 180, 58);
    s.texto(110, 59, 70, 4, QStringLiteral("Fornecedor")).centralizado();
    s.texto(0, 64, 190, 5, QStringLiteral("Documento sem valor fiscal")).negrito().centralizado();
}

void TFrmRelPedidoCompra::preenche(const zv::compras::CabecalhoImpressao& c)
{
    FormCreate();
    const QSqlDatabase db = ConexaoAtual();
    m_romaneio = c.romaneio;
    const QString titulo = c.romaneio ? QStringLiteral("Romaneio de Compra") : QStringLiteral("Pedido de Compra");
    QRMdRel.titulo = titulo;
    // The constructor's title is only a default; both the report title and the printed label are
    // replaced here to match the kind of document.
    QRLblTitulo->texto = titulo;
    zv::compras::consultaImpressaoPedido(c.nrLancto, c.refInterna).preparaEm(ADOQryRelDados);
    ADOQryRelDados.executa();
    QRMdRel.defineDados(Dados::deConsulta(ADOQryRelDados));
    const Dados& dados = QRMdRel.dados();
    // The discount is read from the first item row and kept for the totals. An order without items
    // has no such row and gets 0.
    m_desconto = dados.vazio() ? 0 : dados.valor(0, QStringLiteral("nrDesconto")).toDouble();

    const QVariant funcionario = zv::db::escalar(db, QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = :c"),
                                                 {{"c", c.cdFuncionario}});
    QRLblFuncionario->texto = QStringLiteral("Funcionário: ") + funcionario.toString();
    // Pads the number with zeros to six digits: 123 prints as 000123. A longer number is not cut,
    // so 1234567 prints whole.
    QRLblPedido->texto = QStringLiteral("%1").arg(c.nrLancto, 6, 10, QLatin1Char('0'));
    QRLblFornecedor->texto = c.fornecedor;
    QRLblTransportadora->texto = c.transportadora;
    QRLblTelTransp->texto = c.telefoneTransportadora;
    QRLblDesconto->texto = zv::formataNumero(m_desconto, 2, false) + QStringLiteral(" %");
    QRLblFrete->texto = c.cif ? QStringLiteral("O frete é CIF") : QStringLiteral("O frete é FOB");
    auto end = zv::compras::consultaEnderecoFornecedor(c.cdFornecedor).cria(db);
    end->executa();
    // Only the first address row is used. When the query returns none, these five labels keep the
    // text they had, which is empty on a form filled for the first time.
    if (end->proxima()) {
        QRLblEndereco->texto = end->valor(QStringLiteral("nmLogradouro")).toString();
        QRLblCep->texto = end->valor(QStringLiteral("dsCep")).toString();
        QRLblCidade->texto = end->valor(QStringLiteral("dsCidade")).toString() + QStringLiteral(", ") + end->valor(QStringLiteral("dsUf")).toString();
        QRLblBairro->texto = end->valor(QStringLiteral("dsBairro")).toString();
        QRLblTelefone->texto = end->valor(QStringLiteral("nmTelefone")).toString();
    }
    // An invalid QDate formats to an empty string, so a missing date leaves just the caption; the
    // same holds for the delivery forecast below.
    QRLblEmissao->texto = QStringLiteral("Data de Emissão: ") + c.emissao.toString(QStringLiteral("dd/MM/yyyy"));
    QRLblPrevisao->texto = QStringLiteral("Previsão de Entrega: ") + c.previsao.toString(QStringLiteral("dd/MM/yyyy"));
    QRLblPrevisao->visivel = c.imprimePrevisao;
    QRLblCnpj->texto = QStringLiteral("CNPJ: ") + zv::documento::formataCpfCnpj(ADOQryConfig.valor(0, QStringLiteral("dsCgc")).toString())
                       + QStringLiteral("     I.E.: ")
                       + ADOQryConfig.valor(0, QStringLiteral("dsInscricao")).toString();
    QRLblEnderecoEmpresa->texto = ADOQryConfig.valor(0, QStringLiteral("dsEndereco")).toString();
    QRLblFormaPgto->texto = QStringLiteral("Forma de Pagamento: ") + c.formaPagamento;
    // The delivery address comes with the item rows, not with the header, so an order without
    // items prints none.
    QRLblEntrega->texto = dados.vazio() ? QString() : dados.valor(0, QStringLiteral("EnderecoEntrega")).toString();
    // Keeps at most the first five lines: of seven, the last two are dropped, while a shorter list
    // is taken whole.
    QRLblObs->texto = c.observacao.mid(0, 5).join(QLatin1Char('\n'));
    QRLblDataImpressao->texto = QStringLiteral("Data: ") + zv::db::Relogio::agoraEstacao().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    QRLblDataImpressao->visivel = c.imprimeData;
    // Elements without a member pointer are found by the name the constructor gave them through
    // chamado. Renaming one there compiles, but the step here is then skipped without any error.
    if (auto* q = QRMdRel.elemento(QStringLiteral("QRDBTextQtd")))
        q->mascara = zv::casas::mascaraQtd(false);
    if (auto* p = QRMdRel.elemento(QStringLiteral("QRDBTextPreco")))
        p->mascara = mascaraCasas(c.casasPreco);
    // The packing list: an empty box instead of the quantity, and no value anywhere.
    for (zv::rel::Elemento* e : m_valores)
        e->visivel = !c.romaneio;
    // The quantity is not in m_valores, so it is switched separately, opposite to the box below.
    // Visibility is assigned for both kinds of document instead of only being turned off, so a
    // form filled again with the other kind shows the right elements.
    if (auto* q = QRMdRel.elemento(QStringLiteral("QRDBTextQtd")))
        q->visivel = !c.romaneio;
    if (auto* cx = QRMdRel.elemento(QStringLiteral("QRLblCaixa")))
        cx->visivel = c.romaneio;
}

// Runs on the rows and the discount left by preenche and queries nothing itself. It writes the
// label texts even for a packing list, where preenche has hidden them.
void TFrmRelPedidoCompra::QRMdRelBeforePrint()
{
    // The totals are computed afresh at every layout.
    QList<zv::compras::LinhaTotal> linhas;
    const Dados& d = QRMdRel.dados();
    for (int i = 0; i < d.quantidade(); ++i) {
        const auto v = [&](const char* c) { return d.valor(i, QString::fromLatin1(c)).toDouble(); };
        // The values go in by position: quantity, unit price, IPI, ICMS, freight. All five are
        // doubles, so swapping two would still compile and only show up as wrong totals. A null
        // column counts as 0.
        linhas.append({v("Nrqtd"), v("vlUnitario"), v("nrIpi"), v("nrIcms"), v("nrFrete")});
    }
    // Replaces the whole result instead of adding to it, so laying out the same order twice
    // doesn't double the amounts. The member also keeps the figures for totais(), which has
    // nothing computed to return before the first layout.
    m_totais = zv::compras::calculaTotais(linhas, m_desconto);
    QRLblSubTotal->texto = m_totais.subTotal.formata();
    QRLblTotalIPI->texto = m_totais.ipi.formata();
    QRLblTotalFrete->texto = m_totais.frete.formata();
    QRLblTotal->texto = m_totais.total.formata();
    QRLblTotalICMS->texto = m_totais.icms.formata();
    QRLblTotalICMSSub->texto = m_totais.totalComIcms.formata();
}

#include "moc_RelPedidoCompra.cpp"
