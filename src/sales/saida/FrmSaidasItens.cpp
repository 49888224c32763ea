// Item entry of the sale screen: the product list, code and description look-ups, batches, the
// checks that refuse an item and the line deletion.
#include "sales/saida/FrmSaidas.h"

#include "domain/loja/FuncoesLoja.h"
#include "domain/pessoas/NEGCliente.h"
#include "domain/produtos/NEGProduto.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/session/CasasDecimais.h"
#include "frame/session/EstadoLogin.h"
#include "platform/core/LimiteNumero.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Mensagens.h"
#include "sales/saida/RegrasSaida.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <cmath>

namespace zv::vendas {

void TFrmSaidas::CarregaProdutos()
{
    const TEstadoLogin& e = EstadoLogin();
    // The customer's price factor; with no customer chosen yet (the box empty at opening, after a
    // cancel or a change of kind) the list keeps its own prices: a factor of 0 priced every product
    // at 0,00, and every item typed was then dropped as priceless.
    double fator = 1;
    if (e.DescontoCliente) {
        bool ok = false;
        // An empty or non-numeric box fails the conversion and the factor stays at 1.
        const int cliente = EdtCdCliente->text().trimmed().toInt(&ok);
        if (ok)
            fator = TNEGCliente::getPercentualDoPrecoComDescontoDecimal(cliente);
    }
    m_produtos = loja::produtos(fator, e.cadastraProdutosXML == QLatin1String("S"), e.dsBloqEstqNegativo == QLatin1String("S"));
    {
        // Qt selects the first entry added to an empty combo and signals the change. Blocked here,
        // so that refilling the lists does not load a product nobody chose.
        QSignalBlocker b1(CbxDescricao), b2(DBLookupComboBox1), b3(CbxCdDescricao);
        CbxDescricao->clear();
        DBLookupComboBox1->clear();
        CbxCdDescricao->clear();
        // The three combos are filled in the order of m_produtos, so one index means the same
        // product in all of them. preencheItem and CbxDescricaoChange rely on this; sorting or
        // filtering one combo alone would pick the wrong product.
        for (const loja::ProdutoListado& p : m_produtos) {
            CbxDescricao->addItem(p.nmProduto);
            DBLookupComboBox1->addItem(p.nmProduto);
            CbxCdDescricao->addItem(QString::number(p.cdProduto));
        }
    }
    // The old position means nothing in the new list, so the item is dropped. This comes after the
    // block above, once the combos signal again.
    limpaItem();
}

// Empties the item's boxes without moving the focus or touching the batches. m_precoItem keeps its
// old value, which does no harm: with no current product EdtDescUnitExit does not use it.
void TFrmSaidas::limpaItem()
{
    EdtCodigo->clear();
    EdtCdCodigo->clear();
    CbxDescricao->setCurrentIndex(-1);
    DBLookupComboBox1->setCurrentIndex(-1);
    m_produto = -1;
    EdtQtd->setText(QStringLiteral("0,000"));
    EdtPreco->setText(QStringLiteral("0,00"));
    EdtDescUnit->setText(QStringLiteral("0,00"));
    EdtComissao->setText(QStringLiteral("0,00"));
    LblUnd->setText(QStringLiteral("___"));
    LblFabricante->setText(QStringLiteral("___"));
}

// Used when an item is refused: unlike limpaItem it also drops the batch choice and takes the
// focus back to the code, but it leaves the price, discount and commission boxes for the next item
// to overwrite.
void TFrmSaidas::resetaItem()
{
    CbxDescricao->setCurrentIndex(-1);
    DBLookupComboBox1->setCurrentIndex(-1);
    m_produto = -1;
    EdtQtd->setText(QStringLiteral("0,00"));
    EdtCodigo->clear();
    EdtCdCodigo->clear();
    if (EstadoLogin().habilitaLoteValidade) {
        CbLote->setCurrentIndex(-1);
        CbLote->setEnabled(false);
    }
    EdtCodigo->setFocus();
}

// The first match in list order wins when several products share a key, and -1 means none.
int TFrmSaidas::localizaProduto(const std::function<bool(const loja::ProdutoListado&)>& criterio) const
{
    for (int i = 0; i < m_produtos.size(); ++i)
        if (criterio(m_produtos[i]))
            return i;
    return -1;
}

const loja::ProdutoListado* TFrmSaidas::produtoAtual() const
{
    // The range test covers both -1 and a position past the end of a shorter list. The pointer
    // goes into m_produtos, so it must not be kept across CarregaProdutos.
    return m_produto >= 0 && m_produto < m_produtos.size() ? &m_produtos[m_produto] : nullptr;
}

ProdutoSaida TFrmSaidas::produtoSaida(const loja::ProdutoListado& p) const
{
    ProdutoSaida s;
    s.codigo = QString::number(p.cdProduto);
    s.descricao = p.nmProduto;
    s.vlPreco = p.vlPreco;
    s.Valor = p.Valor;
    s.vlCompra = p.vlCompra;
    s.nrCustoAquisicao = p.nrCustoAquisicao;
    s.nrCustofinal_v = p.nrCustofinal_v;
    // These two are not in the list row and are looked up by code each time a line is built.
    s.flagAliquota = loja::flagAliquota(p.cdProduto);
    s.temFormula = loja::temFormula(p.cdProduto);
    return s;
}

void TFrmSaidas::preencheItem(int indice)
{
    // The index must be a valid position of m_produtos: nothing checks it here, and callers test
    // for a negative one first.
    m_produto = indice;
    const loja::ProdutoListado& p = m_produtos[indice];
    EdtCdCodigo->setText(QString::number(p.cdProduto));
    CbxDescricao->setCurrentIndex(indice);
    CbxCdDescricao->setCurrentIndex(indice);
    DBLookupComboBox1->setCurrentIndex(indice);
    // A price decimal setting of 0 or above 5 is 2 for the rest of the run.
    if (itens.casasPreco <= 0 || itens.casasPreco > 5)
        itens.casasPreco = 2;
    // Base "1" sells at the price of the table in use, "V" taking vlPreco and any other table
    // Valor. Any other base uses the purchase price, whatever the table.
    const double preco = itens.base == QLatin1String("1") ? (itens.tabela == QLatin1String("V") ? p.vlPreco : p.Valor)
                                                          : p.vlCompra;
    EdtPreco->setText(textoSaida(preco, itens.casasPreco));
    // Read back from the box, so the reference for a unit discount is the price as shown, with its
    // decimals already cut to the setting, and not the raw one.
    m_precoItem = numeroDoCampo(EdtPreco);
    LblUnd->setText(p.dsUnidade);
    // This label is more than display: EnviaProdutos reads the stock back from its text for the
    // availability check, so its format must stay one that numeroSaida can read.
    LblFlagQtd->setText(textoSaida(p.nrQtdReal, 3));
    LblFabricante->setText(p.nmFabricante);
    if (EstadoLogin().padraoComissao == QLatin1String("0"))
        EdtComissao->setText(textoSaida(p.vlComissao, 2));
}

void TFrmSaidas::EdtCodigoAsterisco()
{
    // A search closed without a choice leaves the current item untouched.
    const auto produto = buscaProduto()(EstadoLogin().cdUsuario);
    if (!produto)
        return;
    // The product picked becomes the item whole (its code, its entry of the list, by code): leaving
    // the box keeps it, and the line added is the product shown, never the one found before.
    const QString codigo = QString::number(produto->cdProduto());
    const int indice = localizaProduto([&](const loja::ProdutoListado& p) { return p.cdProduto == produto->cdProduto(); });
    // The search can return a product that the loaded list does not hold. Without a list entry
    // there is no position for m_produto, so it is refused.
    if (indice < 0) {
        limpaItem();
        zv::SemEnterParaTab semTab;
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso,
                               loja::mensagemProdutoNaoListado(loja::ChaveProduto::Codigo, codigo));
        EdtCodigo->setFocus();
        return;
    }
    // Has to come before the price below: it fills in the list's price, which the product's own
    // record then replaces.
    preencheItem(indice);
    EdtCodigo->setText(codigo);
    double preco;
    // The promotional price is taken when the flag of the table in use is "S": a product at 10,00
    // with a promotion at 8,00 enters at 8,00. The same choice is made in CbxDescricaoChange.
    if (itens.tabela != QLatin1String("V"))
        preco = produto->dsPromocaoAtacado() == QLatin1String("S") ? produto->AtacadoPromocao() : produto->vlAtacado();
    else
        preco = produto->dsPromocao() == QLatin1String("S") ? produto->PrecoPromocao() : produto->vlPreco();
    EdtPreco->setText(textoSaida(preco, 2));
    m_precoItem = numeroDoCampo(EdtPreco);
    LblFabricante->setText(produto->Fabricante() ? produto->Fabricante()->nome() : QString());
    LblUnd->setText(produto->unidade() ? produto->unidade()->unidade() : QString());
    EdtCodigo->selectAll();
    EdtCodigo->setFocus();
}

// Finds the typed key in the loaded list. With campoEntradaProdutos at "2" it is a reference;
// otherwise up to six characters are a product code, and longer text is tried as a scale label and
// then as a barcode. Only a scale label adds a line here; the other keys just fill in the item.
void TFrmSaidas::EdtCodigoEnter()
{
    const QString texto = EdtCodigo->text().trimmed();
    if (texto.isEmpty())
        return;
    const TEstadoLogin& e = EstadoLogin();
    int indice = -1;
    loja::ChaveProduto chave = loja::ChaveProduto::CodigoBarras;
    QString valor = texto;
    if (e.campoEntradaProdutos == QLatin1String("2")) {
        chave = loja::ChaveProduto::Referencia;
        indice = localizaProduto([&](const loja::ProdutoListado& p) { return p.dsReferencia == texto; });
    } else if (texto.size() <= 6) {
        chave = loja::ChaveProduto::Codigo;
        // The code is a number: "001" names product 1, as the code itself does.
        QString codigo = texto;
        // The last character is always kept, so "000" becomes "0" and not an empty code.
        while (codigo.size() > 1 && codigo.startsWith(QLatin1Char('0')))
            codigo.remove(0, 1);
        indice = localizaProduto([&](const loja::ProdutoListado& p) { return QString::number(p.cdProduto) == codigo; });
        if (indice >= 0) {
            // ProcuraLote takes the product code from this box. Leading zeros do not matter there,
            // since it converts the text to a number.
            EdtCodigo->setText(texto);
            ProcuraLote();
        }
    } else if (const auto etiqueta = leEtiquetaBalanca(texto, [&](const QString& barras) {
                   // Tells the label reader whether a barcode it has cut out of the text belongs
                   // to a listed product.
                   return localizaProduto([&](const loja::ProdutoListado& p) { return p.cdFabricante == barras; }) >= 0;
               })) {
        valor = etiqueta->codigoBarras;
        indice = localizaProduto([&](const loja::ProdutoListado& p) { return p.cdFabricante == etiqueta->codigoBarras; });
        if (indice >= 0) {
            vFlag = QStringLiteral("1");
            preencheItem(indice);
            EdtQtd->setText(textoSaida(etiqueta->quantidade, 3));
            // A label that gives no quantity, or a product without a price, drops the item with no
            // message.
            if (etiqueta->quantidade <= 0 || numeroDoCampo(EdtPreco) <= 0) {
                resetaItem();
                return;
            }
            // A scale label adds its line at once, as a typed line (gross price, costs, kind).
            if (PermiteAlterarItens()) {
                adicionaLinhaProduto({}, {});
                // The new line changes the sum, so the total is worked out again from the discount
                // percentage before it is shown.
                itens.percentualParaTotal();
                mostraItens();
            }
            // Reached on a service order too, where PermiteAlterarItens has refused the line: the
            // item is cleared either way.
            limpaItem();
            EdtCodigo->setFocus();
            return;
        }
    } else {
        indice = localizaProduto([&](const loja::ProdutoListado& p) { return p.cdFabricante == texto; });
        // The batches offered are those of the product the barcode names, as for a typed code.
        if (indice >= 0) {
            // The barcode is swapped for the product's code, because ProcuraLote reads this box as
            // a product code.
            EdtCodigo->setText(QString::number(m_produtos[indice].cdProduto));
            ProcuraLote();
        }
    }
    if (indice >= 0) {
        preencheItem(indice);
    } else {
        // With no position, produtoAtual returns null and adicionaLinhaProduto adds nothing.
        m_produto = -1;
        DBLookupComboBox1->setCurrentIndex(-1);
        zv::SemEnterParaTab semTab;
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, loja::mensagemProdutoNaoListado(chave, valor));
    }
    // Only the typed text goes. The code of the product found stays in EdtCdCodigo, and
    // EdtCodigoExit copies it back when the box is left.
    EdtCodigo->clear();
    EdtCodigo->setFocus();
}

// EdtCdCodigo holds the item's real code. Leaving the box replaces whatever was typed with it, so
// the code shown and the one EnviaProdutos sells are the same.
void TFrmSaidas::EdtCodigoExit() { EdtCodigo->setText(EdtCdCodigo->text()); }

void TFrmSaidas::CbxDescricaoChange()
{
    TFrmMdMovimento::CbxDescricaoChange();
    const int i = CbxDescricao->currentIndex();
    // Without a description the codes go too, so EnviaProdutos cannot add the product that was
    // there before.
    if (i < 0) {
        EdtCdCodigo->clear();
        EdtCodigo->clear();
        return;
    }
    preencheItem(i);
    EdtCodigo->setText(EdtCdCodigo->text());
    // The list row fills the item first, then the record read now replaces its price and stock. If
    // the record is not found, the list's figures stand.
    if (const auto produto = TNEGProduto::buscarProduto(m_produtos[i].cdProduto)) {
        double preco = m_produtos[i].vlCompra;
        if (itens.base == QLatin1String("1")) {
            if (itens.tabela == QLatin1String("V"))
                preco = produto->dsPromocao() == QLatin1String("S") ? produto->PrecoPromocao() : produto->vlPreco();
            else
                preco = produto->dsPromocaoAtacado() == QLatin1String("S") ? produto->AtacadoPromocao() : produto->vlAtacado();
        }
        EdtPreco->setText(textoSaida(preco, itens.casasPreco));
        m_precoItem = numeroDoCampo(EdtPreco);
        LblFlagQtd->setText(zv::casas::formataQtd(produto->nrQtdReal(), false));
    }
}

void TFrmSaidas::ProcuraLote()
{
    // Expects a product code in EdtCodigo, so callers that found the product by another key must
    // put the code there first.
    if (!EstadoLogin().habilitaLoteValidade || EdtCodigo->text().trimmed().isEmpty())
        return;
    CbLote->clear();
    CbLote->addItems(loja::lotes(EdtCodigo->text().trimmed().toInt()));
    CbLote->setEnabled(true);
    // No batch is chosen for the clerk, even when there is just one: EnviaProdutos refuses the
    // item until one is picked.
    CbLote->setCurrentIndex(-1);
    CbLote->setFocus();
}

void TFrmSaidas::EdtQtdExit()
{
    TFrmMdMovimento::EdtQtdExit();
    const double qtd = numeroDoCampo(EdtQtd);
    // Without a quantity and a price above zero the item is given up, not corrected: its boxes go
    // back to their starting texts and the focus returns to the code.
    if (EdtQtd->text().trimmed().isEmpty() || qtd <= 0 || numeroDoCampo(EdtPreco) <= 0) {
        CbxDescricao->setCurrentIndex(-1);
        DBLookupComboBox1->setCurrentIndex(-1);
        EdtCdCodigo->clear();
        EdtCodigo->clear();
        EdtCodigo->setFocus();
        if (EstadoLogin().habilitaLoteValidade) {
            CbLote->setCurrentIndex(-1);
            CbLote->setEnabled(false);
        }
        EdtQtd->setText(QStringLiteral("0,000"));
        EdtPreco->setText(QStringLiteral("0,00"));
        EdtDescUnit->setText(QStringLiteral("0,00"));
        LblUnd->setText(QStringLiteral("___"));
        LblFabricante->setText(QStringLiteral("___"));
        return;
    }
    EdtQtd->setText(textoSaida(qtd, itens.casasQtd));
    // When dsMudaPreco is "S" the clerk still passes through the price and the boxes after it, and
    // the line is added by EdtComissaoExit or by the supervisor's grant. Otherwise the quantity is
    // the last step.
    if (EstadoLogin().dsMudaPreco != QLatin1String("S"))
        EnviaProdutos();
}

// Turns the item in the boxes into lines of the sale. The checks run first (whole units, batch,
// stock, batch balance, price, service order), and the model is not changed until they pass. A
// refusal either keeps the item and moves the focus to what must be corrected, or drops it through
// resetaItem.
void TFrmSaidas::EnviaProdutos()
{
    const TEstadoLogin& e = EstadoLogin();
    if (EdtCdCodigo->text().trimmed().isEmpty()) {
        aviso(QStringLiteral("Selecione o produto novamente!"));
        EdtCodigo->setFocus();
        return;
    }
    const QString codigo = EdtCdCodigo->text().trimmed();
    const double qtd = numeroDoCampo(EdtQtd);
    // For a product sold in whole units, 2 passes and 1,5 is refused, with the item kept so that
    // only the quantity is retyped.
    if (UnidadeInteira(codigo) && qtd != std::floor(qtd)) {
        aviso(QStringLiteral("Incompatibilidade na quantidade digitada. Este item não pode ser vendido fracionado!"),
              QStringLiteral("Atenção"));
        EdtQtd->setFocus();
        return;
    }
    QString lote, validade;
    double saldoLote = 0;
    // A product with no batches listed is sold without one; the choice is required only when there
    // is something to choose from.
    const bool comLote = e.habilitaLoteValidade && CbLote->count() > 0;
    if (comLote) {
        if (CbLote->currentIndex() < 0) {
            aviso(QStringLiteral("Por favor, selecione o lote do produto."));
            CbLote->setFocus();
            return;
        }
        // The batch is the text before the first "|". It is kept exactly as cut for the line and
        // for quantidadeLote, and trimmed only for the balance query.
        lote = CbLote->currentText().section(QLatin1Char('|'), 0, 0);
        const loja::SaldoLote s = loja::saldoLote(lote.trimmed(), codigo.toInt());
        saldoLote = s.quantidade;
        validade = s.validade.toString(QStringLiteral("dd/MM/yyyy"));
    }
    // What the sale already holds of this product, and of this batch of it. The checks below add
    // the new quantity to these, so splitting a quantity over several lines does not get past the
    // stock.
    const double q1 = itens.quantidadeProduto(codigo);
    const double q2 = itens.quantidadeLote(codigo, lote);
    const auto produto = TNEGProduto::buscarProduto(codigo.toInt());
    if (!produto) {
        aviso(QStringLiteral("Selecione o produto novamente!"));
        resetaItem();
        return;
    }
    // With "S" the two stock checks below do not refuse the item. The batch balance check ignores
    // this setting.
    const bool estoqueNegativo = e.dsBloqEstqNegativo == QLatin1String("S");
    const bool servico = TNEGProduto::produtoIsServico(codigo.toInt());
    const bool composto = produto->tipoComposicao() == TTipoComposicaoProduto::composto;
    if (composto) {
        // The quantity counts against the composite's availability only once the item is accepted.
        const double a = quantidadeComposta(listaDeProdutosCompostos, codigo) + qtd;
        // A composite is measured by how many can be made. With 3 already in the sale, 2 more and
        // 4 possible, 5 is over 4 and the item is refused.
        if (a > TNEGProduto::getEstoquePossivelProdutoComposto(codigo.toInt(), 0) && !servico && !estoqueNegativo) {
            aviso(QStringLiteral("A quantidade solicitada do produto composto %1, é maior que a quantidade disponível "
                                 "em estoque.")
                      .arg(produto->descricao()),
                  QStringLiteral("Atenção"));
            resetaItem();
            return;
        }
    } else if (qtd + q1 > numeroSaida(LblFlagQtd->text()) && !estoqueNegativo && !servico) {
        // With 10 in stock and 7 already in the sale, asking for 4 makes 11 and is refused, and
        // the message offers the remaining 3.
        zv::SemEnterParaTab semTab;
        // What is left, as its shortest number ("40,5").
        zv::mensagens().informa(QStringLiteral("Quantidade disponível no estoque --> %1 ")
                                    .arg(zv::textoNumero(numeroSaida(LblFlagQtd->text()) - q1)));
        resetaItem();
        return;
    }
    // The batch has its own limit, even when the product as a whole has stock: a balance of 5 with
    // 3 already sold refuses 3 more and reports 2.
    if (comLote && saldoLote < qtd + q2) {
        zv::SemEnterParaTab semTab;
        zv::mensagens().informa(QStringLiteral("Quantidade disponível no lote --> %1 ").arg(zv::textoNumero(saldoLote - q2)));
        resetaItem();
        CbLote->setCurrentIndex(-1);
        CbLote->setEnabled(false);
        return;
    }
    // Tested again because the price may have changed since the quantity was left; a unit discount
    // of 100% brings it to 0.
    if (numeroDoCampo(EdtPreco) <= 0) {
        resetaItem();
        return;
    }
    if (composto) {
        if (!PermiteAlterarItens())
            return;
        // A composite enters as lines of its components, all carrying the same mark, which is also
        // stored in its entry of listaDeProdutosCompostos.
        const QList<ComponenteSaida> componentes = loja::composicao(codigo.toInt());
        const int marca = novaMarcaComposto();
        if (!itens.adicionaLinhasComposto(componentes, qtd > 0 ? qtd : 1, numeroDoCampo(EdtPreco),
                                          numeroDoCampo(EdtComissao), marca)) {
            aviso(QStringLiteral("Informe a composição deste produto no cadastro e tente novamente!"),
                  QStringLiteral("Atenção"));
            resetaItem();
            return;
        }
        // Recorded only after the lines are in. From here on the entry counts in the availability
        // check of the next item with the same code.
        listaDeProdutosCompostos << TProdutoComposto{codigo, qtd, qtd * produto->vlPreco(), marca,
                                                     static_cast<int>(componentes.size())};
    } else {
        if (!PermiteAlterarItens())
            return;
        adicionaLinhaProduto(lote, validade);
    }
    // The discount percentage is kept and the total follows the new sum, for a composite and a
    // plain product alike.
    itens.percentualParaTotal();
    mostraItens();
    // The batches listed were the item's own: the next item lists those of its product.
    if (e.habilitaLoteValidade) {
        // An empty list also makes comLote false, so a next item without batches is not asked for
        // one.
        CbLote->clear();
        CbLote->setEnabled(false);
    }
    // The item is gone with its code: no description, product or price of it stays behind (a
    // price box left afterwards would work out a discount over the product just added).
    CbxDescricao->setCurrentIndex(-1);
    DBLookupComboBox1->setCurrentIndex(-1);
    m_produto = -1;
    m_precoItem = 0;
    EdtQtd->setText(QStringLiteral("0,000"));
    EdtPreco->setText(QStringLiteral("0,00"));
    EdtDescUnit->setText(QStringLiteral("0,00"));
    LblUnd->setText(QStringLiteral("___"));
    LblFabricante->setText(QStringLiteral("___"));
    EdtCodigo->clear();
    // EdtCdCodigo has to go with the rest: a code left here would let a repeated call add the same
    // product again.
    EdtCdCodigo->clear();
    EdtCodigo->setFocus();
}

void TFrmSaidas::adicionaLinhaProduto(const QString& lote, const QString& validade)
{
    const loja::ProdutoListado* p = produtoAtual();
    if (!p)
        return;
    // Takes in the discount and total as typed before the line is added, since the mostraItens
    // that follows rewrites those edits.
    leTotais();
    itens.adicionaLinhaProduto(produtoSaida(*p), EdtQtd->text(), EdtPreco->text(), numeroDoCampo(EdtComissao), lote,
                               validade);
}

bool TFrmSaidas::PermiteAlterarItens()
{
    // Only lines that came from a service order are locked. Callers ask this just before changing
    // the model and stop on false; the message has already been shown.
    if (!lancamentoDeOS)
        return true;
    aviso(QStringLiteral("Não é permitido adicionar ou excluir um item de uma Ordem de Serviço, fora dos sistema de O.S."),
          QStringLiteral("Atenção"));
    // A disabled box cannot take the focus, so it is left alone.
    if (EdtCodigo->isEnabled()) {
        EdtCodigo->clear();
        EdtCodigo->setFocus();
    }
    return false;
}

void TFrmSaidas::SgDadosDblClick(int indice)
{
    // Before any customer the previous table is empty: the deletion asks nothing.
    if (itens.tabela == vAtacadoVarejo_Old) {
        zv::SemEnterParaTab semTab;
        if (!zv::mensagens().pergunta(QStringLiteral("Deseja excluir esta linha?"))) {
            EdtCodigo->setFocus();
            return;
        }
    }
    if (!PermiteAlterarItens())
        return;
    // The grid can show rows that have no line in the model, so the index is checked before it is
    // used.
    if (indice < 0 || indice >= itens.linhas.size()) {
        zv::SemEnterParaTab semTab;
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Esta linha está vazia."),
                               QStringLiteral("Aviso"));
        return;
    }
    leTotais();
    // The result says whether the whole sale must be cancelled instead of just losing a line. It
    // depends on the sale being kind 0, which is passed in.
    const bool cancela = itens.excluiLinha(indice, tipo() == 0, descontoEditavel());
    // A composite whose line is gone is no longer sold: neither its stock test nor the save counts it.
    retiraCompostosSemLinhas(listaDeProdutosCompostos, itens.linhas);
    if (cancela) {
        // Cancelling takes over the screen from here, so the lines are not shown again.
        BtnCancelarClick();
        return;
    }
    mostraItens();
    EdtCodigo->setFocus();
}

} // namespace zv::vendas
