#include "receipt/conferencia/FrmConferencia.h"

#include "receipt/conferencia/ItensConferencia.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/CasasDecimais.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zv::recebimento {

TFrmConferencia::TFrmConferencia(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmConferencia"));
    setWindowTitle(QStringLiteral("Conferência Física de Entrada de Mercadorias"));
    auto* raiz = new QVBoxLayout(this);
    auto* filtro = new QHBoxLayout;
    EdtLancto = new QLineEdit(this);
    EdtLancto->setObjectName(QStringLiteral("EdtLancto"));
    EdtLancto->setMaxLength(12);
    filtro->addWidget(RotuloTela(QStringLiteral("Nº da nota de entrada:"), this));
    filtro->addWidget(EdtLancto);
    BtnConsultar = new QPushButton(QStringLiteral("&Consultar"), this);
    BtnConsultar->setObjectName(QStringLiteral("BtnConsultar"));
    filtro->addWidget(BtnConsultar);
    filtro->addStretch();
    raiz->addLayout(filtro);

    const QStringList titulos = {QStringLiteral("Fornecedor"), QStringLiteral("Código"), QStringLiteral("Produto"),
                                 QStringLiteral("Quantidade"), QStringLiteral("Conferido")};
    SgItens = new QTableWidget(0, int(titulos.size()), this);
    SgItens->setObjectName(QStringLiteral("SgItens"));
    SgItens->setHorizontalHeaderLabels(titulos);
    SgItens->verticalHeader()->hide();
    SgItens->verticalHeader()->setDefaultSectionSize(20);
    const int larguras[] = {180, 70, 280, 90, 80};
    for (int c = 0; c < int(titulos.size()); ++c)
        SgItens->setColumnWidth(c, larguras[c]);
    SgItens->setMinimumSize(720, 280);
    raiz->addWidget(SgItens, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    BtnSair = new QPushButton(QStringLiteral("&Sair"), this);
    BtnSair->setObjectName(QStringLiteral("BtnSair"));
    rodape->addWidget(BtnSair);
    raiz->addLayout(rodape);

    connect(BtnConsultar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnConsultarClick(); }));
    connect(EdtLancto, &QLineEdit::returnPressed, this, zv::guardado(this, [this] { BtnConsultarClick(); }));
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    cria();
}

void TFrmConferencia::BtnConsultarClick()
{
    const QString numero = EdtLancto->text().trimmed();
    if (numero.isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Informe o número da nota de entrada."));
        EdtLancto->setFocus();
        return;
    }
    const auto itens = itensConferencia(db(), numero);
    SgItens->setRowCount(int(itens.size()));
    for (int l = 0; l < int(itens.size()); ++l) {
        const ItemConferencia& i = itens[std::size_t(l)];
        const QString textos[] = {i.fornecedor, QString::number(i.cdProduto), i.produto, zv::casas::formataQtd(i.quantidade)};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(textos[c]);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c == 1 || c == 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            SgItens->setItem(l, c, item);
        }
        auto* conferido = new QTableWidgetItem;
        conferido->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        conferido->setCheckState(Qt::Unchecked);
        SgItens->setItem(l, 4, conferido);
    }
    if (itens.empty())
        zv::mensagens().informa(QStringLiteral("Nenhuma nota de entrada encontrada com esse número."));
}

} // namespace zv::recebimento

#include "moc_FrmConferencia.cpp"
