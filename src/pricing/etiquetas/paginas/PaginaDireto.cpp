/*
 * Prints label sheets for one choice made on the page: a product, a small product label, a
 * customer type or a single customer. Clicking an option loads its rows into two combo boxes, one
 * with codes and one with names, which hold the same rows in the same order and move together.
 * ImprimirDireto takes the code stored with the current row, reads the full data for it and
 * previews the sheet that fits the option. The option index therefore decides both what the code
 * means and which sheet is built.
 */
#include "pricing/etiquetas/paginas/PaginaDireto.h"
#include "pricing/etiquetas/paginas/TelaEtiqueta.h"
#include "pricing/etiquetas/SelecaoEtiquetas.h"

#include "pricing/etiquetas/RelEtiquetas.h"

#include "domain/produtos/DAOProduto.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdCadastro.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Erro.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "products/consulta/ConsultaEstoque.h"
#include "products/consulta/ProdutosSimilares.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv::precos {

namespace et = etiquetas;

void PaginaDireto::monta()
{
    auto* l = new QVBoxLayout(this);
    // The position of each caption is the index tested in RgOpcoesDiretoClick and ImprimirDireto,
    // so a change of order must be made in all three.
    tela.RgOpcoesDireto = new TGrupoOpcoes(QStringLiteral("RgOpcoesDireto"), QStringLiteral("Opções"),
                                      {QStringLiteral("Produto Individual"), QStringLiteral("Produto Pequena"),
                                       QStringLiteral("Tipo de Cliente"), QStringLiteral("Cliente - Individual")},
                                      this, Qt::Vertical);
    l->addWidget(tela.RgOpcoesDireto);
    auto* g = new QGridLayout;
    tela.LblDireto = RotuloCampo(this, "LblDireto", QStringLiteral("Produto"));
    tela.CbxCodigoDireto = new QComboBox(this);
    tela.CbxCodigoDireto->setObjectName(QStringLiteral("CbxCodigoDireto"));
    tela.CbxNomeDireto = new QComboBox(this);
    tela.CbxNomeDireto->setObjectName(QStringLiteral("CbxNomeDireto"));
    tela.CbxNomeDireto->setMinimumWidth(320);
    tela.EdtQtdLinhas = new QLineEdit(this);
    tela.EdtQtdLinhas->setObjectName(QStringLiteral("EdtQtdLinhas"));
    tela.EdtQtdLinhas->setMaximumWidth(80);
    AplicaFiltro(tela.EdtQtdLinhas, ::Filtro::SoDigito);
    g->addWidget(tela.LblDireto, 0, 0);
    g->addWidget(tela.CbxCodigoDireto, 1, 0);
    g->addWidget(tela.CbxNomeDireto, 1, 1);
    QLabel* lblQtd = RotuloCampo(this, "LblQtdLinhas", QStringLiteral("Qtd. Linhas"), tela.EdtQtdLinhas);
    g->addWidget(lblQtd, 2, 0);
    g->addWidget(tela.EdtQtdLinhas, 2, 1, Qt::AlignLeft);
    l->addLayout(g);
    l->addStretch();
    // The fields stay hidden until an option is clicked, as the combo boxes have no rows before
    // that.
    for (QWidget* w : {static_cast<QWidget*>(tela.LblDireto), static_cast<QWidget*>(tela.CbxCodigoDireto), static_cast<QWidget*>(tela.CbxNomeDireto),
                       static_cast<QWidget*>(tela.EdtQtdLinhas), static_cast<QWidget*>(lblQtd)})
        w->hide();
    connect(tela.RgOpcoesDireto, &TGrupoOpcoes::clicado, this, zv::guardado(&tela, [this] { RgOpcoesDiretoClick(); }));
    // The combo boxes follow each other by row index. The mutual link ends by itself, because
    // currentIndexChanged is sent only on a real change: picking row 3 in one sets row 3 in the
    // other, which finds the first already there.
    connect(tela.CbxCodigoDireto, &QComboBox::currentIndexChanged, tela.CbxNomeDireto, &QComboBox::setCurrentIndex);
    connect(tela.CbxNomeDireto, &QComboBox::currentIndexChanged, tela.CbxCodigoDireto, &QComboBox::setCurrentIndex);
}

void PaginaDireto::RgOpcoesDiretoClick()
{
    const int o = tela.RgOpcoesDireto->ItemIndex();
    tela.BtnImprimir->setEnabled(true);
    // The quantity label has no pointer in the screen's structs, so it is found by objectName. The
    // name must match the one given in monta, since findChild answers null for an unknown name and
    // show() is called on the result.
    for (QWidget* w : {static_cast<QWidget*>(tela.LblDireto), static_cast<QWidget*>(tela.CbxCodigoDireto), static_cast<QWidget*>(tela.CbxNomeDireto),
                       static_cast<QWidget*>(tela.EdtQtdLinhas), tela.findChild<QWidget*>(QStringLiteral("LblQtdLinhas"))})
        w->show();
    const QList<std::pair<int, QString>> itens = o <= 1 ? et::produtosDireto(TTelaMdi::db()) : o == 2 ? et::tiposCliente(TTelaMdi::db()) : et::clientesDireto(TTelaMdi::db());
    tela.LblDireto->setText(o <= 1 ? QStringLiteral("Produto") : o == 2 ? QStringLiteral("Tipo de Cliente") : QStringLiteral("Cliente"));
    // Only the product options start with an empty quantity; the customer options keep what was
    // typed.
    if (o <= 1)
        tela.EdtQtdLinhas->clear();
    // Both combo boxes are silenced until the method returns. Otherwise each clear() and the first
    // addItem would move the other box through the links made in monta while the two hold
    // different numbers of rows.
    const QSignalBlocker b1(tela.CbxCodigoDireto), b2(tela.CbxNomeDireto);
    tela.CbxCodigoDireto->clear();
    tela.CbxNomeDireto->clear();
    for (const auto& [codigo, nome] : itens) {
        tela.CbxCodigoDireto->addItem(QString::number(codigo), codigo);
        tela.CbxNomeDireto->addItem(nome, codigo);
    }
    // With the links silenced each index has to be set by hand. An empty list leaves both at -1,
    // without a current row.
    tela.CbxCodigoDireto->setCurrentIndex(itens.isEmpty() ? -1 : 0);
    tela.CbxNomeDireto->setCurrentIndex(itens.isEmpty() ? -1 : 0);
}

void PaginaDireto::ImprimirDireto()
{
    // A quantity is required for each option, but only the small product label uses its value.
    if (tela.EdtQtdLinhas->text().trimmed().isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("É preciso digitar a quantidade de etiquetas!"));
        tela.EdtQtdLinhas->setFocus();
        return;
    }
    // Without a current row currentData() is invalid and the code becomes 0.
    const int codigo = tela.CbxCodigoDireto->currentData().toInt();
    switch (tela.RgOpcoesDireto->ItemIndex()) {
    case 0: {
        // Previewed once, as the sister options do.
        const std::optional<et::ProdutoEtiqueta> p = et::produtoDigitado(TTelaMdi::db(), QString::number(codigo));
        // When no product is found a default ProdutoEtiqueta takes its place, so a preview still
        // opens.
        et::folhaProduto(p.value_or(et::ProdutoEtiqueta{}))->visualiza(&tela);
        break;
    }
    case 1: {
        // Both questions come before the loop, so one pair of answers holds for all the copies.
        const bool descricao = zv::mensagens().pergunta(QStringLiteral("Clique \"Sim\" caso deseja imprimir a descrição. Clique "
                                                                       "\"Não\" caso deseja imprimir código!"));
        const bool preco = zv::mensagens().pergunta(QStringLiteral("Deseja imprimir o preço do produto?"));
        const std::optional<et::ProdutoEtiqueta> p = et::produtoDigitado(TTelaMdi::db(), QString::number(codigo));
        const int vezes = tela.EdtQtdLinhas->text().toInt();
        // Each copy is a preview of its own: "3" opens three, "0" none.
        for (int i = 0; i < vezes; ++i)
            et::folhaPequena(p.value_or(et::ProdutoEtiqueta{}), descricao, preco)->visualiza(&tela);
        break;
    }
    case 2:
        // Here the code is that of a customer type, and one sheet set covers the customers of that
        // type.
        et::folhaEnderecos(et::clientesDoTipo(TTelaMdi::db(), codigo))->visualiza(&tela);
        break;
    case 3:
        // Previewed once, as the sister options do.
        et::folhaEnderecoDuplo(et::clienteDireto(TTelaMdi::db(), codigo).value_or(et::PessoaEtiqueta{}))->visualiza(&tela);
        break;
    default:
        break;
    }
}

} // namespace zv::precos
