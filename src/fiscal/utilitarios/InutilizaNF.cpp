#include "fiscal/utilitarios/InutilizaNF.h"
#include "fiscal/utilitarios/ValidacaoGtin.h"

#include "frame/forms/PecasTela.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zv::fiscal {

namespace {

// The barcode box keeps digits only, however they come: a code pasted with dots, slashes or
// hyphens ("7891000.315507") is reduced to its digits and judged, never refused whole; more than
// 15 digits are refused.
class DigitosDoCodigo : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texto, int& posicao) const override
    {
        QString digitos;
        int antes = 0;
        for (qsizetype i = 0; i < texto.size(); ++i) {
            if (texto.at(i) < u'0' || texto.at(i) > u'9')
                continue;
            digitos += texto.at(i);
            if (i < posicao)
                ++antes;
        }
        if (digitos.size() > 15)
            return Invalid;
        texto = digitos;
        posicao = antes;
        return Acceptable;
    }
};

} // namespace

TFrmInutilizaNF::TFrmInutilizaNF(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmInutilizaNF"));
    setWindowTitle(QStringLiteral("Validação de códigos de barras."));
    auto* raiz = new QVBoxLayout(this);
    auto* avisos = new QVBoxLayout;
    avisos->addWidget(RotuloTela(QStringLiteral("A validação é apenas da estrutura do Código de barras,"), this, true));
    avisos->addWidget(RotuloTela(QStringLiteral("não valida se o mesmo está inscrito no cadastro do GTIN."), this, true));
    raiz->addLayout(avisos);

    auto* um = new QHBoxLayout;
    um->addWidget(RotuloTela(QStringLiteral("Texto"), this));
    edDocto = new QLineEdit(this);
    edDocto->setObjectName(QStringLiteral("edDocto"));
    edDocto->setValidator(new DigitosDoCodigo(edDocto));
    um->addWidget(edDocto);
    btnValidar = new QPushButton(QStringLiteral("Validar"), this);
    btnValidar->setObjectName(QStringLiteral("btnValidar"));
    btnValidar->setToolTip(QStringLiteral("Validar um único GTIN."));
    um->addWidget(btnValidar);
    BitBtn2 = new QPushButton(QStringLiteral("Validar Cadastro"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setToolTip(QStringLiteral("Validar todos GTIN dos produtos cadastrados e ativos."));
    um->addWidget(BitBtn2);
    um->addStretch();
    raiz->addLayout(um);

    sgProdutos = new QTableWidget(1, 4, this);
    sgProdutos->setObjectName(QStringLiteral("sgProdutos"));
    sgProdutos->verticalHeader()->hide();
    sgProdutos->horizontalHeader()->hide();
    sgProdutos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const int larguras[] = {64, 110, 110, 358};
    for (int c = 0; c < 4; ++c)
        sgProdutos->setColumnWidth(c, larguras[c]);
    sgProdutos->verticalHeader()->setDefaultSectionSize(20);
    sgProdutos->setMinimumSize(660, 300);
    raiz->addWidget(sgProdutos, 1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    raiz->addWidget(ProgressBar1);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    BitBtn1 = new QPushButton(QStringLiteral("Sair"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    rodape->addWidget(BitBtn1);
    raiz->addLayout(rodape);

    connect(BitBtn2, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn2Click(); }));
    connect(btnValidar, &QPushButton::clicked, this, zv::guardado(this, [this] { btnValidarClick(); }));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { fecha(); });
    cria();
}

void TFrmInutilizaNF::FormCreate()
{
    TTelaMdi::FormCreate();
    const char* titulos[] = {"Código", "cEANTrib", "cEAN", "Mensagem"};
    for (int c = 0; c < 4; ++c) {
        auto* item = new QTableWidgetItem(QString::fromUtf8(titulos[c]));
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
        sgProdutos->setItem(0, c, item);
    }
}

void TFrmInutilizaNF::btnValidarClick()
{
    QString mensagem;
    if (validaGtin(edDocto->text(), mensagem))
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("GTIN ok!"), QStringLiteral("Atenção"));
    else
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, mensagem, QStringLiteral("Atenção"));
}

void TFrmInutilizaNF::BitBtn2Click()
{
    sgProdutos->setRowCount(1);
    const QList<ProdutoGtin> produtos = produtosGtin(db());
    if (produtos.isEmpty())
        return;
    ProgressBar1->setRange(0, int(produtos.size()));
    ProgressBar1->setValue(1);
    int feitos = 0;
    for (const ProdutoGtin& p : produtos) {
        for (const LinhaGtin& l : validaProdutoGtin(p)) {
            const int linha = sgProdutos->rowCount();
            sgProdutos->insertRow(linha);
            const QString celulas[] = {l.codigo, l.ceanTrib, l.cean, l.mensagem};
            for (int c = 0; c < 4; ++c)
                sgProdutos->setItem(linha, c, new QTableWidgetItem(celulas[c]));
        }
        ProgressBar1->setValue(++feitos);
        if (feitos % 200 == 0)
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Processo finalizado."), QStringLiteral("Atenção"));
}

} // namespace zv::fiscal

#include "moc_InutilizaNF.cpp"
