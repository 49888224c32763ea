// The page "Fornecedor" of the purchase-order screen.
#include "purchasing/orders/pedido/PaginaFornecedor.h"

#include "frame/forms/SaidaNumero.h"
#include "frame/forms/CampoColuna.h"
#include "purchasing/orders/pedido/TelaPedido.h"

#include "domain/loja/DAOLojaConsultas.h"
#include "frame/data/Conexoes.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/store/NEGLoja.h"
#include "frame/util/FiltrosTecla.h"
#include "purchasing/orders/ConsultasPedido.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace zv::compras {


// Creates the controls as children of this page but stores their pointers in the screen, where the
// other pages reach them. No handler is connected here, so the initial values set along the way
// trigger none of the handlers that liga() adds later.
void PaginaFornecedor::monta()
{
    auto& t = tela;
    QWidget* pgF = this;
    auto* gf = new QGridLayout(pgF);
    t.CbxNome = new QComboBox(pgF);
    t.CbxNome->setObjectName(QStringLiteral("CbxNome"));
    // The box is editable so a name can be typed, and NoInsert keeps Enter from adding that text
    // as an item, which would have no code behind it.
    t.CbxNome->setEditable(true);
    t.CbxNome->setInsertPolicy(QComboBox::NoInsert);
    t.CbxCdNome = campo(pgF, "CbxCdNome");
    // Never shown: it carries the chosen supplier's code as text. CbxNomeChange writes or blanks
    // it, and the note button reads it.
    t.CbxCdNome->setVisible(false);
    t.EdtRazao = campo(pgF, "EdtRazao");
    t.EdtEndereco = campo(pgF, "EdtEndereco");
    t.EdtBairro = campo(pgF, "EdtBairro");
    t.EdtCidade = campo(pgF, "EdtCidade");
    t.EdtCep = campo(pgF, "EdtCep");
    t.EdtUf = campo(pgF, "EdtUf");
    t.EdtTelefone = campo(pgF, "EdtTelefone");
    t.EdtInscricao = campo(pgF, "EdtInscricao");
    t.EdtCnpj = campo(pgF, "EdtCnpj");
    t.LblCadastrado = new QLabel(QStringLiteral("Cadastrado como:"), pgF);
    t.LblCadastrado->setObjectName(QStringLiteral("LblCadastrado"));
    t.EdtFormaPGTO = campo(pgF, "EdtFormaPGTO");
    limitaAColuna(t.EdtFormaPGTO, QStringLiteral("PedidoCompra"), QStringLiteral("dsFormaPgto"));
    // Six characters are just enough for "100,00".
    t.EdtDesc = campo(pgF, "EdtDesc", 6);
    AplicaFiltro(t.EdtDesc, ::Filtro::Taxa);
    // "1,2,3" is refused on leaving the box, and stops the confirmation: never stored as 0.
    confereNumeroNaSaida(t.EdtDesc);
    t.EdtDesc->setAccessibleName(QStringLiteral("Desconto %"));
    t.EdtDesc->setText(QStringLiteral("0,00"));
    t.RgFrete = new TGrupoOpcoes(QStringLiteral("RgFrete"), QStringLiteral("Tipo de Frete"), {QStringLiteral("Fo&b"), QStringLiteral("C&if")}, pgF);
    t.RgFrete->setItemIndex(0);
    t.CbxTransp = new QComboBox(pgF);
    t.CbxTransp->setObjectName(QStringLiteral("CbxTransp"));
    t.CbxTransp->setEditable(true);
    t.CbxTransp->setInsertPolicy(QComboBox::NoInsert);
    t.EdtCdTransp = campo(pgF, "EdtCdTransp");
    // The carrier's counterpart of CbxCdNome, kept up to date by CbxTranspChange.
    t.EdtCdTransp->setVisible(false);
    t.EdtTranspUf = campo(pgF, "EdtTranspUf");
    t.EdtTranspEndereco = campo(pgF, "EdtTranspEndereco");
    t.EdtTranspCidade = campo(pgF, "EdtTranspCidade");
    t.EdtTranspCnpj = campo(pgF, "EdtTranspCnpj");
    t.EdtTranspInscricao = campo(pgF, "EdtTranspInscricao");
    t.EdtTranspTelefone = campo(pgF, "EdtTranspTelefone");
    // Locked once and for good, unlike the supplier's fields, which CbxNomeChange locks and
    // unlocks with the choice.
    for (QLineEdit* e : {t.EdtTranspUf, t.EdtTranspEndereco, t.EdtTranspCidade, t.EdtTranspCnpj, t.EdtTranspInscricao, t.EdtTranspTelefone})
        e->setReadOnly(true);
    t.MemoObs = new QPlainTextEdit(pgF);
    t.MemoObs->setObjectName(QStringLiteral("MemoObs"));
    t.MemoEndereco = new QPlainTextEdit(pgF);
    t.MemoEndereco->setObjectName(QStringLiteral("MemoEndereco"));
    limitaAColuna(t.MemoEndereco, QStringLiteral("PedidoCompra"), QStringLiteral("EnderecoEntrega"));
    t.MemoObs2 = new QPlainTextEdit(pgF);
    t.MemoObs2->setObjectName(QStringLiteral("MemoObs2"));
    t.MemoObs2->setReadOnly(true);
    t.MemodsPreVendasSol = new QPlainTextEdit(pgF);
    t.MemodsPreVendasSol->setObjectName(QStringLiteral("MemodsPreVendasSol"));
    t.MemodsPreVendasSol->setReadOnly(true);
    // Current grid row. The last widget placed in a row advances it with l++, so a field added to
    // a row must go before that widget, or the ones after it shift down.
    int l = 0;
    gf->addWidget(new QLabel(QStringLiteral("Fornecedor"), pgF), l, 0);
    gf->addWidget(t.CbxNome, l++, 1, 1, 3);
    const auto rotulo = [pgF](const QString& r) { return new QLabel(r, pgF); };
    gf->addWidget(rotulo(QStringLiteral("Razão Social")), l, 0);
    gf->addWidget(t.EdtRazao, l++, 1, 1, 3);
    gf->addWidget(t.LblCadastrado, l++, 1, 1, 3);
    gf->addWidget(rotulo(QStringLiteral("Endereço")), l, 0);
    gf->addWidget(t.EdtEndereco, l, 1);
    gf->addWidget(rotulo(QStringLiteral("Bairro")), l, 2);
    gf->addWidget(t.EdtBairro, l++, 3);
    gf->addWidget(rotulo(QStringLiteral("Cidade")), l, 0);
    gf->addWidget(t.EdtCidade, l, 1);
    gf->addWidget(rotulo(QStringLiteral("UF")), l, 2);
    gf->addWidget(t.EdtUf, l++, 3);
    gf->addWidget(rotulo(QStringLiteral("CEP")), l, 0);
    gf->addWidget(t.EdtCep, l, 1);
    gf->addWidget(rotulo(QStringLiteral("Telefone")), l, 2);
    gf->addWidget(t.EdtTelefone, l++, 3);
    gf->addWidget(rotulo(QStringLiteral("CNPJ/CPF")), l, 0);
    gf->addWidget(t.EdtCnpj, l, 1);
    gf->addWidget(rotulo(QStringLiteral("Insc. Estadual")), l, 2);
    gf->addWidget(t.EdtInscricao, l++, 3);
    gf->addWidget(new QLabel(QStringLiteral("Forma de Pagamento"), pgF), l, 0);
    gf->addWidget(t.EdtFormaPGTO, l, 1);
    gf->addWidget(new QLabel(QStringLiteral("Desconto %"), pgF), l, 2);
    gf->addWidget(t.EdtDesc, l++, 3);
    gf->addWidget(t.RgFrete, l++, 1);
    gf->addWidget(new QLabel(QStringLiteral("Transportadora"), pgF), l, 0);
    gf->addWidget(t.CbxTransp, l++, 1, 1, 3);
    gf->addWidget(rotulo(QStringLiteral("Endereço")), l, 0);
    gf->addWidget(t.EdtTranspEndereco, l, 1);
    gf->addWidget(rotulo(QStringLiteral("Cidade")), l, 2);
    gf->addWidget(t.EdtTranspCidade, l++, 3);
    gf->addWidget(rotulo(QStringLiteral("UF")), l, 0);
    gf->addWidget(t.EdtTranspUf, l, 1);
    gf->addWidget(rotulo(QStringLiteral("Telefone")), l, 2);
    gf->addWidget(t.EdtTranspTelefone, l++, 3);
    gf->addWidget(rotulo(QStringLiteral("CNPJ/CPF")), l, 0);
    gf->addWidget(t.EdtTranspCnpj, l, 1);
    gf->addWidget(rotulo(QStringLiteral("Insc. Estadual")), l, 2);
    gf->addWidget(t.EdtTranspInscricao, l++, 3);
    gf->addWidget(new QLabel(QStringLiteral("Observações (no máximo cinco linhas)"), pgF), l, 0);
    gf->addWidget(t.MemoObs, l, 1, 1, 3);
    t.SbObservacao = BotaoTela(pgF, "SbObservacao", QStringLiteral("..."));
    t.SbObservacao->setToolTip(QStringLiteral("Observação do fornecedor"));
    gf->addWidget(t.SbObservacao, l++, 4);
    gf->addWidget(new QLabel(QStringLiteral("Endereço de Entrega"), pgF), l, 0);
    gf->addWidget(t.MemoEndereco, l++, 1, 1, 3);
    auto* lblObs2 = new QLabel(QStringLiteral("Pré Vendas Atendidas após o recebimento"), pgF);
    auto* lblSol = new QLabel(QStringLiteral("Pré Vendas Atendidas após a solicitação"), pgF);
    gf->addWidget(lblObs2, l, 0);
    gf->addWidget(t.MemoObs2, l++, 1, 1, 3);
    gf->addWidget(lblSol, l, 0);
    gf->addWidget(t.MemodsPreVendasSol, l++, 1, 1, 3);
    lblObs2->setObjectName(QStringLiteral("LblObs2"));
    lblSol->setObjectName(QStringLiteral("LblPreVendasSol"));
}

// Needs the pointers set by monta(), and may call into the screen because the other pages are
// built by then.
void PaginaFornecedor::liga()
{
    auto& t = tela;
    // A click on the freight kind refreshes the screen's buttons and then moves the focus to the
    // supplier box.
    connect(t.RgFrete, &TGrupoOpcoes::clicado, this, [this] {
        tela.aplicaBotoes();
        tela.CbxNome->setFocus();
    });
    // The signal comes on a change of index, whether by the user or by code, so selecting an item
    // from code fills the fields as well. Choosing the item that is already current does not read
    // the data again.
    connect(t.CbxNome, &QComboBox::currentIndexChanged, this, [this] { CbxNomeChange(); });
    connect(t.CbxTransp, &QComboBox::currentIndexChanged, this, [this] { CbxTranspChange(); });
    // A name typed over the chosen supplier or carrier forgets it (its code and data) until one of
    // the list is chosen again: the order is never saved for someone no longer shown.
    desfazEscolhaAoDigitar(t.CbxNome, [this] { CbxNomeChange(); });
    desfazEscolhaAoDigitar(t.CbxTransp, [this] { CbxTranspChange(); });
    // With no supplier chosen the hidden code is blank, toInt fails and -1 is passed instead of
    // the 0 it would return. When a note comes back it replaces the observations entirely, typed
    // text included; without one they stay as they are.
    connect(t.SbObservacao, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const int codigo = tela.CbxCdNome->text().trimmed().toInt(&ok);
        if (const auto nota = zv::compras::notaFornecedor(ConexaoAtual(), ok ? codigo : -1))
            tela.MemoObs->setPlainText(*nota);
    });
}

// Tidies the discount when its box loses the focus: a negative value becomes 0 and the rest is
// rewritten with two decimals. numero() throws on text that is not a number, so such text stays in
// the box for the user to correct.
bool PaginaFornecedor::saida(QObject* alvo)
{
    if (alvo != tela.EdtDesc)
        return false;
    tela.EdtDesc->setText(dec(std::max(0.0, numero(tela.EdtDesc)), 2));
    return true;
}

// Rebuilds both lists and leaves them with nothing chosen. Once liga() has run, the index changes
// made here also reach the two change handlers, so refilling the lists clears the supplier and
// carrier data on the page.
void PaginaFornecedor::MontaCombo()
{
    auto& t = tela;
    t.CbxNome->clear();
    // The payment terms travel with the item as its data, so CbxNomeChange can show them without
    // another query. The " | " before the code is the separator that codigoDoItem and
    // textoFornecedor look for.
    for (const TDadosFornecedor& f : TDAOLojaConsultas::getFornecedores(true, false))
        t.CbxNome->addItem(f.nome + QStringLiteral(" | ") + QString::number(f.codigo), f.dsFormaPagamento);
    // Qt makes the first item added to an empty combo box current; without this reset the order
    // would start with the first supplier already chosen.
    t.CbxNome->setCurrentIndex(-1);
    t.CbxTransp->clear();
    for (const TCodigoNome& c : TDAOLojaConsultas::getTransportadores(true))
        t.CbxTransp->addItem(c.nome + QStringLiteral(" | ") + QString::number(c.codigo));
    // The same reset for the carrier, which may be left unchosen.
    t.CbxTransp->setCurrentIndex(-1);
}

// Replaces whatever the box holds with one line: street, number, city, "CEP: " and the postal
// code, then the state. The separators are fixed, so an empty part still leaves its comma.
void PaginaFornecedor::PreencheEnderecoEntrega()
{
    const TDadosEndereco e = TNEGLoja::getConfiguracaoEndereco();
    tela.MemoEndereco->setPlainText(e.nmLogradouro + QStringLiteral(", ") + e.nrNumero + QStringLiteral(", ") + e.dsCidade + QStringLiteral(", ")
                                    + QStringLiteral("CEP: ") + e.dsCep + QStringLiteral(", ") + e.dsUF);
}

// Serves both a choice from the list and a name typed over it; the current index tells them apart,
// with -1 for no supplier.
void PaginaFornecedor::CbxNomeChange()
{
    auto& t = tela;
    const int i = t.CbxNome->currentIndex();
    const QList<QLineEdit*> campos = {t.EdtRazao, t.EdtEndereco, t.EdtBairro, t.EdtCidade, t.EdtCep, t.EdtUf, t.EdtTelefone, t.EdtInscricao, t.EdtCnpj};
    // Without a chosen supplier the fields are blank and open to typing; a chosen one's are its own.
    for (QLineEdit* e : campos) {
        // Cleared before the lookup, so that a supplier whose record isn't found never shows the
        // previous one's data.
        e->clear();
        e->setReadOnly(i >= 0);
    }
    t.LblCadastrado->setText(QStringLiteral("Cadastrado como:"));
    // The code and the payment terms belong to the supplier and go with it; the discount, freight
    // and observations are left alone.
    if (i < 0) {
        t.CbxCdNome->clear();
        t.EdtFormaPGTO->clear();
        return;
    }
    // The code is taken after the last bar, so a name with a bar of its own still works: "A | B |
    // 27" gives 27. An item without a bar would give 0.
    const int codigo = codigoDoItem(t.CbxNome->itemText(i));
    t.CbxCdNome->setText(QString::number(codigo));
    // Cut to the width defined for the payment terms, since text set from code does not pass
    // through typing.
    t.EdtFormaPGTO->setText(t.CbxNome->itemData(i).toString().left(zv::pedidocompra::LarguraFormaPgto));
    const auto d = zv::compras::dadosCadastroPessoa(ConexaoAtual(), codigo, false);
    // When no record is found the code and payment terms stay set, and the fields remain blank and
    // read-only.
    if (!d)
        return;
    t.EdtRazao->setText(d->razao);
    t.EdtEndereco->setText(d->endereco);
    t.EdtBairro->setText(d->bairro);
    t.EdtCidade->setText(d->cidade);
    t.EdtCep->setText(d->cep);
    t.EdtUf->setText(d->uf);
    t.EdtTelefone->setText(d->telefone);
    t.EdtInscricao->setText(d->inscricao);
    t.EdtCnpj->setText(d->documento);
    // Only the kind "F", in either case, adds the role; for another kind the label keeps the bare
    // text set above.
    if (d->ser.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0)
        t.LblCadastrado->setText(QStringLiteral("Cadastrado como: FORNECEDOR e ou FABRICANTE"));
    // setText leaves the cursor at the end, which would scroll a long text out of view; position 0
    // shows its beginning.
    for (QLineEdit* e : campos)
        e->setCursorPosition(0);
}

// Follows the steps of CbxNomeChange for the carrier, without touching the read-only state or the
// payment terms.
void PaginaFornecedor::CbxTranspChange()
{
    auto& t = tela;
    const int i = t.CbxTransp->currentIndex();
    for (QLineEdit* e : {t.EdtTranspUf, t.EdtTranspEndereco, t.EdtTranspCidade, t.EdtTranspCnpj, t.EdtTranspInscricao, t.EdtTranspTelefone})
        e->clear();
    // Blanking the code together with the fields keeps an earlier carrier's code from staying
    // behind a typed name.
    if (i < 0) {
        t.EdtCdTransp->clear();
        return;
    }
    const int codigo = codigoDoItem(t.CbxTransp->itemText(i));
    t.EdtCdTransp->setText(QString::number(codigo));
    const auto d = zv::compras::dadosCadastroPessoa(ConexaoAtual(), codigo, true);
    // The carrier's code stays set even when its record is not found.
    if (!d)
        return;
    t.EdtTranspUf->setText(d->uf);
    t.EdtTranspEndereco->setText(d->endereco);
    t.EdtTranspCidade->setText(d->cidade);
    t.EdtTranspCnpj->setText(d->documento);
    t.EdtTranspInscricao->setText(d->inscricao);
    t.EdtTranspTelefone->setText(d->telefone);
}

// Cuts at the last bar, as codigoDoItem does: "A | B | 27" gives "A | B". A typed name without a
// bar comes back whole, so a result here does not prove that a supplier was chosen.
QString PaginaFornecedor::textoFornecedor() const
{
    const QString n = tela.CbxNome->currentText();
    const qsizetype p = n.lastIndexOf(QLatin1Char('|'));
    return (p < 0 ? n : n.left(p)).trimmed();
}

} // namespace zv::compras
