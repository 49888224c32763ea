/*
 * Shows the details of one product in its own window and lets the user walk through the list
 * behind it. Abre takes the code of the list's current row, builds a window and has Carrega fill
 * it, partly from a query by code and partly from the list's row, with CarregaFoto last. Passo
 * closes the window, moves the list and calls Abre again, so a window keeps the same product for
 * its whole life. The list must therefore stay on the same row between the reading of the code and
 * the loading of the rest.
 */
#include "dialogs/busca/FrmConsultaEspecificacao2.h"

#include "dialogs/busca/ConsultasBusca.h"

#include "domain/comum/Dominio.h"
#include "platform/db/Consulta.h"
#include "frame/forms/PecasTela.h"
#include "frame/store/FuncoesRede.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/EdicaoCaixa.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zv::especificacao {

QLabel* Rotulo(QWidget* pai, const QString& texto, bool negrito) { return RotuloTela(texto, pai, negrito); }

// The label starts without text; in this window Carrega fills it once the product is read.
QLabel* Valor(QWidget* pai, const char* nome)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// Only the Window role of a palette copy is changed, so the other colours stay; captions without a
// background of their own show the blue through.
void FundoCeu(QWidget* janela)
{
    janela->setAutoFillBackground(true);
    QPalette p = janela->palette();
    p.setColor(QPalette::Window, QColor(0xA6, 0xCA, 0xF0)); // sky blue
    janela->setPalette(p);
}

// The layout returned has no parent: the caller must add it to one of the window's layouts, which
// then owns it. The left column takes the spare width and the description the spare height, while
// the picture stays at the top right.
QHBoxLayout* Meio(QWidget* janela, QLayout* dados, QPlainTextEdit* descricao, QLabel* foto)
{
    auto* esquerda = new QVBoxLayout;
    esquerda->addLayout(dados);
    esquerda->addWidget(Rotulo(janela, QStringLiteral("Especificações gerais")));
    esquerda->addWidget(descricao, 1);
    auto* direita = new QVBoxLayout;
    direita->addWidget(Rotulo(janela, QStringLiteral("Foto")));
    direita->addWidget(foto);
    direita->addStretch(1);
    auto* meio = new QHBoxLayout;
    meio->addLayout(esquerda, 1);
    meio->addLayout(direita);
    return meio;
}

} // namespace zv::especificacao

using zv::especificacao::Rotulo;
using zv::especificacao::Valor;

TFrmEspecificacao2::TFrmEspecificacao2(QWidget* dono, int codigo)
    : QWidget(dono, Qt::Window | Qt::FramelessWindowHint)
    , m_codigo(codigo)
{
    setObjectName(QStringLiteral("FrmEspecificacao2"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Especificação do Produto"));
    zv::especificacao::FundoCeu(this);

    SgCodigos = new QTableWidget(1, 7, this);
    SgCodigos->setObjectName(QStringLiteral("SgCodigos"));
    QStringList titulos;
    for (int i = 1; i <= 7; ++i)
        titulos << QStringLiteral("Código %1").arg(i);
    SgCodigos->setHorizontalHeaderLabels(titulos);
    SgCodigos->verticalHeader()->hide();
    SgCodigos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SgCodigos->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SgCodigos->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SgCodigos->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int i = 0; i < 7; ++i)
        SgCodigos->setColumnWidth(i, 110);
    // Fits the header and one row: 7 x 110 = 770 pixels of columns plus the frame on both sides. A
    // new column width must be set in the loop above and here alike.
    SgCodigos->setFixedSize(7 * 110 + 2 * SgCodigos->frameWidth(),
                            SgCodigos->horizontalHeader()->sizeHint().height() + SgCodigos->rowHeight(0)
                                + 2 * SgCodigos->frameWidth());

    MemEspecificacao = new QPlainTextEdit(this);
    MemEspecificacao->setObjectName(QStringLiteral("MemEspecificacao"));
    MemEspecificacao->setReadOnly(true);

    LblProduto = Valor(this, "LblProduto");
    LblCodigoBarras = Valor(this, "LblCodigoBarras");
    LblFabricante = Valor(this, "LblFabricante");
    LblReferencia = Valor(this, "LblReferencia");
    LblCodigo = Valor(this, "LblCodigo");
    ImgFoto = new QLabel(this);
    ImgFoto->setObjectName(QStringLiteral("ImgFoto"));
    ImgFoto->setFixedSize(240, 240);
    ImgFoto->setAlignment(Qt::AlignCenter);
    ImgFoto->setScaledContents(false);
    ImgFoto->setFrameShape(QFrame::Box);

    BtnAnterior = new QPushButton(QStringLiteral("<"), this);
    BtnAnterior->setObjectName(QStringLiteral("BtnAnterior"));
    BtnAnterior->setToolTip(QStringLiteral("Anterior"));
    BtnProximo = new QPushButton(QStringLiteral(">"), this);
    BtnProximo->setObjectName(QStringLiteral("BtnProximo"));
    BtnProximo->setToolTip(QStringLiteral("Próximo"));

    auto* dados = new QGridLayout;
    int linha = 0;
    // The row advances only once the value is placed, so a caption and its value share it:
    // "Produto:" takes row 0 and "Código do Produto:" row 4.
    const auto par = [&](const QString& texto, QLabel* l) {
        dados->addWidget(Rotulo(this, texto), linha, 0, Qt::AlignRight | Qt::AlignTop);
        dados->addWidget(l, linha++, 1);
    };
    par(QStringLiteral("Produto:"), LblProduto);
    par(QStringLiteral("Código de Barras:"), LblCodigoBarras);
    par(QStringLiteral("Fabricante:"), LblFabricante);
    par(QStringLiteral("Referência:"), LblReferencia);
    par(QStringLiteral("Código do Produto:"), LblCodigo);
    dados->setColumnStretch(1, 1);

    QHBoxLayout* meio = zv::especificacao::Meio(this, dados, MemEspecificacao, ImgFoto);

    auto* rodape = new QHBoxLayout;
    rodape->addWidget(BtnAnterior);
    rodape->addWidget(BtnProximo);
    rodape->addStretch(1);
    rodape->addWidget(Rotulo(this, QStringLiteral("Pressione Esc para sair"), false));

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(Rotulo(this, QStringLiteral("Códigos adicionais")));
    raiz->addWidget(SgCodigos);
    raiz->addLayout(meio, 1);
    raiz->addLayout(rodape);
    resize(SgCodigos->width() + 24, 480);

    connect(BtnProximo, &QPushButton::clicked, this, zv::guardado(this, [this] { Passo(1); }));
    connect(BtnAnterior, &QPushButton::clicked, this, zv::guardado(this, [this] { Passo(-1); }));
}

TFrmEspecificacao2* TFrmEspecificacao2::Abre(TListaEspecificacao* lista)
{
    const int codigo = lista->codigoAtual();
    // A negative code means there is no product to show: no window is made and the caller gets
    // null.
    if (codigo < 0)
        return nullptr;
    QWidget* dono = lista->janelaLista();
    auto* janela = new TFrmEspecificacao2(dono, codigo);
    janela->m_lista = lista;
    janela->m_janelaLista = dono;
    try {
        // The window is not shown yet, so no closing would free it if loading fails; it is deleted
        // here and the error goes on to the caller.
        janela->Carrega(lista);
    } catch (...) {
        delete janela;
        throw;
    }
    // Taking half of the window's size from the owner's centre gives the top left corner; the
    // constructor has already set that size.
    janela->move(dono->geometry().center() - janela->rect().center());
    janela->show();
    janela->activateWindow();
    return janela;
}

void TFrmEspecificacao2::Carrega(TListaEspecificacao* lista)
{
    const ConsultasBusca::Especificacao e = ConsultasBusca::especificacaoProduto(m_codigo);
    int coluna = 0;
    for (const QString& adicional : e.adicionais) {
        if (coluna >= SgCodigos->columnCount())
            SgCodigos->setColumnCount(coluna + 1); // beyond the seventh: there, but out of sight
        SgCodigos->setItem(0, coluna++, new QTableWidgetItem(adicional));
    }
    MemEspecificacao->setPlainText(e.especificacao);
    const QString caminho = e.caminho;
    // These texts come from the list's current row, by column name, and not from the query; a
    // column renamed in the list must be renamed here as well.
    LblProduto->setText(lista->valorAtual(QStringLiteral("Descrição")).toString());
    LblCodigoBarras->setText(lista->valorAtual(QStringLiteral("Código_Barras")).toString());
    LblFabricante->setText(lista->valorAtual(QStringLiteral("Fabricante")).toString());
    LblReferencia->setText(lista->valorAtual(QStringLiteral("Referência")).toString());
    LblCodigo->setText(QString::number(m_codigo));
    CarregaFoto(caminho);
}

// A picture that fails to load does not stop the window: the label is emptied, a message is shown
// and the other data stay. A blank path gives no message.
void TFrmEspecificacao2::CarregaFoto(const QString& caminho)
{
    ImgFoto->clear();
    if (caminho.trimmed().isEmpty())
        return; // a product without a picture
    try {
        if (caminho.contains(QLatin1String("http"))) {
            CarregaImagemLink(ImgFoto, caminho.trimmed());
        } else {
            QPixmap foto;
            if (!foto.load(caminho))
                throw zv::Erro(QStringLiteral("Imagem inválida."));
            ImgFoto->setPixmap(foto);
        }
        // Both branches leave the picture in the label, so it is fitted here once. The 240 x 240
        // label leaves 236 x 236: a picture of 1000 x 500 becomes 236 x 118, and a smaller one is
        // enlarged.
        const QPixmap foto = ImgFoto->pixmap();
        if (!foto.isNull())
            ImgFoto->setPixmap(foto.scaled(ImgFoto->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } catch (const std::exception&) {
        ImgFoto->clear();
        zv::mensagens().informa(QStringLiteral("Erro ao buscar a foto!"));
    }
}

void TFrmEspecificacao2::Passo(int passo)
{
    // The list is used only while its window lives; once that is gone, a step just closes this
    // window.
    TListaEspecificacao* lista = m_janelaLista ? m_lista : nullptr;
    // With WA_DeleteOnClose, close() schedules the deletion for later, so the method may go on;
    // `lista` was copied beforehand and no member is needed from here.
    close();
    if (!lista)
        return;
    lista->moveLinha(passo);
    // Reads the row the list stands on after the move; if no product is current there, no new
    // window appears.
    Abre(lista);
}

void TFrmEspecificacao2::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        zv::porTecla([this] { close(); });
        return;
    }
    QWidget::keyPressEvent(e);
}

#include "moc_FrmConsultaEspecificacao2.cpp"
