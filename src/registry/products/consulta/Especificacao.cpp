/*
 * Shows one product's description, photo and additional codes in a frameless window beside the
 * product look-up. AbreEspecificacao asks the look-up for its current code, builds a window, has
 * carrega fill it and only then shows it. A window serves one product: the arrows close it, move
 * the look-up's row and open another through the same function. The look-up is held by plain
 * pointer, so the guarded pointer to the owner window decides whether it may still be used.
 */
#include "products/consulta/Especificacao.h"
#include "products/consulta/DadosEspecificacao.h"

#include "dialogs/busca/FrmConsultaEspecificacao2.h"
#include "domain/comum/Dominio.h"
#include "platform/core/Erro.h"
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
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zv::cadprodutos {

namespace {

QToolButton* seta(QWidget* pai, const char* nome, Qt::ArrowType direcao, const QString& dica)
{
    // The arrows take no focus, so after a click the keyboard stays with the text box.
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setArrowType(direcao);
    b->setToolTip(dica);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Column widths of the additional codes, as the window lays them out.
constexpr int LargurasCodigos[7] = {70, 75, 88, 89, 100, 85, 76};

} // namespace

TFrmEspecificacao::TFrmEspecificacao(NavegacaoConsultaProduto* consulta, QWidget* dono)
    : QWidget(dono, Qt::Window | Qt::FramelessWindowHint)
    , consulta_(consulta)
    , dono_(dono)
{
    setObjectName(QStringLiteral("FrmEspecificacao"));
    // The window frees itself once closed, so nobody keeps the pointer to delete it later. A
    // window that never got as far as being shown needs an explicit delete, as in
    // AbreEspecificacao.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Especificação do produto"));
    especificacao::FundoCeu(this);

    SgCodigos = new QTableWidget(2, 7, this);
    SgCodigos->setObjectName(QStringLiteral("SgCodigos"));
    SgCodigos->setToolTip(QStringLiteral("Códigos adicionais do produto"));
    SgCodigos->horizontalHeader()->hide();
    SgCodigos->verticalHeader()->hide();
    SgCodigos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SgCodigos->setFocusPolicy(Qt::NoFocus);
    SgCodigos->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SgCodigos->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The table has no scroll bars, so its width must hold all seven columns:
    // 70+75+88+89+100+85+76 = 583 pixels plus the frame on both sides. A change to a column width
    // carries through this sum.
    int largura = 2 * SgCodigos->frameWidth();
    for (int i = 0; i < 7; ++i) {
        SgCodigos->setColumnWidth(i, LargurasCodigos[i]);
        largura += LargurasCodigos[i];
        auto* t = new QTableWidgetItem(QStringLiteral("Código %1").arg(i + 1));
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
        SgCodigos->setItem(0, i, t);
    }
    // Two rows are all there is: the bold titles in row 0 and the codes, which carrega writes, in
    // row 1.
    SgCodigos->setFixedSize(largura, SgCodigos->rowHeight(0) * 2 + 2 * SgCodigos->frameWidth());

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    QPalette pm = Memo1->palette();
    pm.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xE1)); // info-tip background
    Memo1->setPalette(pm);
    // Memo1 holds the focus while the window is open and sees the keys first, so Esc is caught in
    // eventFilter as well as in keyPressEvent.
    Memo1->installEventFilter(this);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setToolTip(QStringLiteral("Foto do produto"));
    Image1->setFixedSize(200, 180);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFrameShape(QFrame::Box);

    LblProduto = especificacao::Valor(this, "LblProduto");
    LblCod = especificacao::Valor(this, "LblCod");
    LblRefer = especificacao::Valor(this, "LblRefer");
    LblCdBarras = especificacao::Valor(this, "LblCdBarras");
    LblFab = especificacao::Valor(this, "LblFab");
    btnPrior = seta(this, "btnPrior", Qt::LeftArrow, QStringLiteral("Anterior"));
    btnNext = seta(this, "btnNext", Qt::RightArrow, QStringLiteral("Próximo"));

    auto* dados = new QGridLayout;
    int linha = 0;
    // Adds a caption and its value on the same grid row; linha moves on only with the second
    // widget, so the order of the two calls matters.
    const auto par = [&](const QString& texto, QLabel* l) {
        dados->addWidget(especificacao::Rotulo(this, texto), linha, 0, Qt::AlignRight);
        dados->addWidget(l, linha++, 1);
    };
    par(QStringLiteral("Produto:"), LblProduto);
    par(QStringLiteral("Código do Produto:"), LblCod);
    par(QStringLiteral("Referência:"), LblRefer);
    par(QStringLiteral("Código de Barras:"), LblCdBarras);
    par(QStringLiteral("Fabricante:"), LblFab);
    dados->setColumnStretch(1, 1);

    QHBoxLayout* meio = especificacao::Meio(this, dados, Memo1, Image1);

    auto* rodape = new QHBoxLayout;
    rodape->addWidget(btnPrior);
    rodape->addWidget(btnNext);
    rodape->addStretch(1);
    rodape->addWidget(new QLabel(QStringLiteral("Pressione \"ESC\" para sair"), this));

    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(meio, 1);
    raiz->addWidget(especificacao::Rotulo(this, QStringLiteral("Códigos adicionais do produto")));
    raiz->addWidget(SgCodigos);
    raiz->addLayout(rodape);
    resize(605, 393);

    connect(btnNext, &QToolButton::clicked, this, zv::guardado(this, [this] { navega(true); }));
    connect(btnPrior, &QToolButton::clicked, this, zv::guardado(this, [this] { navega(false); }));
}

void TFrmEspecificacao::carrega(int cdProduto)
{
    const EspecificacaoProduto dados = LeEspecificacao(zv::dominio::conexao(), cdProduto);
    // Additional codes, in the order the database returns them; beyond the seventh not shown.
    for (int c = 0; c < 7; ++c)
        SgCodigos->setItem(1, c, new QTableWidgetItem);
    // Stops at the seventh column or at the last code, whichever comes first. With three codes,
    // columns 3 to 6 keep the blank items set above, which also replace what an earlier call left
    // there.
    for (int c = 0; c < 7 && c < dados.adicionais.size(); ++c)
        SgCodigos->item(1, c)->setText(dados.adicionais.at(c));

    const QString caminho = dados.caminho;
    Memo1->clear();
    if (dados.encontrado) {
        Memo1->setPlainText(dados.especificacao);
        LblProduto->setText(dados.nome);
        LblRefer->setText(dados.referencia);
        LblCdBarras->setText(dados.codigoBarras);
        LblFab->setText(dados.fabricante);
    }
    LblCod->setText(QString::number(cdProduto));

    // Photo: an address holding "http" (that case only) is downloaded, anything else is a file.
    Image1->clear();
    // A missing path, a failed download and an unreadable file all leave by an exception, so one
    // handler empties the picture and tells the user. The exception's own text is not shown. A
    // photo problem therefore never stops the rest of the data from being displayed.
    try {
        if (caminho.trimmed().isEmpty())
            throw zv::Erro(QStringLiteral("Produto sem foto."));
        if (caminho.contains(QLatin1String("http"))) {
            if (!CarregaImagemLink(Image1, caminho.trimmed()))
                throw zv::Erro(QStringLiteral("Imagem inválida."));
        } else {
            QPixmap foto;
            if (!foto.load(caminho))
                throw zv::Erro(QStringLiteral("Imagem inválida."));
            Image1->setPixmap(foto);
        }
        // Both ways of loading leave the picture in the label, so it is read back from there and
        // scaled once. The target is 196 by 176 pixels, 4 less than the label each way: a photo of
        // 800 by 600 becomes 196 by 147, its proportions kept.
        const QPixmap foto = Image1->pixmap();
        if (foto.isNull())
            throw zv::Erro(QStringLiteral("Imagem inválida."));
        Image1->setPixmap(foto.scaled(Image1->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } catch (const std::exception&) {
        Image1->clear();
        zv::mensagens().informa(QStringLiteral("Erro ao buscar a foto!"));
    }
}

void TFrmEspecificacao::navega(bool proximo)
{
    // A null dono_ means the owner window is gone, and the look-up is then treated as gone too.
    // What is needed after close() is copied to locals first, because closing hands this object
    // over for deletion.
    NavegacaoConsultaProduto* consulta = dono_ ? consulta_ : nullptr;
    QWidget* dono = dono_;
    close();
    if (!consulta)
        return;
    if (proximo)
        consulta->proximoProduto();
    else
        consulta->produtoAnterior();
    // The look-up has moved its row by now, so this opens a viewer for the new current product. If
    // no row is current, none opens and the old one stays closed.
    AbreEspecificacao(*consulta, dono);
}

void TFrmEspecificacao::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        zv::porTecla([this] { close(); });
        return;
    }
    QWidget::keyPressEvent(e);
}

bool TFrmEspecificacao::eventFilter(QObject* o, QEvent* e)
{
    if (o == Memo1 && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        zv::porTecla([this] { close(); });
        return true;
    }
    return QWidget::eventFilter(o, e);
}

TFrmEspecificacao* AbreEspecificacao(NavegacaoConsultaProduto& consulta, QWidget* dono)
{
    // A code of zero or less stands for no current row.
    const int codigo = consulta.produtoAtual();
    if (codigo <= 0)
        return nullptr;
    auto* janela = new TFrmEspecificacao(&consulta, dono);
    // A database error in carrega comes out here. The window has not been shown or closed yet, so
    // it is deleted by hand before the error goes on to the caller.
    try {
        janela->carrega(codigo);
    } catch (...) {
        delete janela;
        throw;
    }
    // Puts the middle of the viewer over the middle of the owner. With the window at 605 by 393
    // its own centre is (302, 196), so an owner centred at (800, 500) on the screen places the
    // corner at (498, 304).
    if (dono)
        janela->move(dono->mapToGlobal(dono->rect().center()) - janela->rect().center());
    janela->show();
    janela->activateWindow();
    janela->Memo1->setFocus();
    return janela;
}

} // namespace zv::cadprodutos

#include "moc_Especificacao.cpp"
