// The page "Imprimir" of the delivery screen.
#include "aftersale/entregas/paginas/PaginaImpressaoEntrega.h"
#include "aftersale/entregas/paginas/TelaEntrega.h"

#include "aftersale/entregas/RelItensEntregues.h"
#include "frame/session/Permissoes.h"
#include "platform/ui/Guarda.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zv::posvenda {

// The controls are stored in the screen's fields, not in the page, so that other code holding the
// screen can reach them. Nothing is connected here; liga() does that once they exist.
void PaginaImpressaoEntrega::monta()
{
    auto* li = new QVBoxLayout(this);
    auto* opcoes = new QGroupBox(QStringLiteral("Opções"), this);
    opcoes->setObjectName(QStringLiteral("rgFiltro"));
    auto* lo = new QHBoxLayout(opcoes);
    tela.RbOpcaoTodos = new QRadioButton(QStringLiteral("Todos"), opcoes);
    tela.RbOpcaoTodos->setObjectName(QStringLiteral("RbOpcaoTodos"));
    // The three buttons share the group box as parent, so Qt lets only one be checked; starting
    // with this one means the report is not narrowed by deliveries.
    tela.RbOpcaoTodos->setChecked(true);
    tela.RbComEntregas = new QRadioButton(QStringLiteral("Com entregas"), opcoes);
    tela.RbComEntregas->setObjectName(QStringLiteral("RbComEntregas"));
    tela.RbSemEntregas = new QRadioButton(QStringLiteral("Sem entregas"), opcoes);
    tela.RbSemEntregas->setObjectName(QStringLiteral("RbSemEntregas"));
    for (QRadioButton* rb : {tela.RbOpcaoTodos, tela.RbComEntregas, tela.RbSemEntregas})
        lo->addWidget(rb);
    li->addWidget(opcoes);
    auto* botoesImprimir = new QHBoxLayout;
    tela.BitBtn2 = new QPushButton(QStringLiteral("&Imprimir"), this);
    tela.BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    tela.BtnSairImprimir = new QPushButton(QStringLiteral("Sai&r"), this);
    tela.BtnSairImprimir->setObjectName(QStringLiteral("BtnSairImprimir"));
    botoesImprimir->addWidget(tela.BitBtn2);
    botoesImprimir->addWidget(tela.BtnSairImprimir);
    botoesImprimir->addStretch(1);
    li->addLayout(botoesImprimir);
    li->addStretch(1);
}

void PaginaImpressaoEntrega::liga()
{
    connect(tela.BitBtn2, &QPushButton::clicked, this, zv::guardado(&tela, [this] { BitBtn2Click(); }));
    connect(tela.BtnSairImprimir, &QPushButton::clicked, this, [this] { tela.fecha(); });
}

// Prints only when the right "I" answers exactly "S"; any other answer ends the click without
// reading a filter.
void PaginaImpressaoEntrega::BitBtn2Click()
{
    if (VerificaPermissao(Tag, QStringLiteral("I")) != QLatin1String("S"))
        return;
    TFiltroItensEntregues f;
    f.origem = TFiltroItensEntregues::Origem::Impressao;
    // Period, kind, number and customer are read from the screen's controls at the moment of the
    // click, so a change there counts without any step on this page.
    f.de = tela.DTInicial->date();
    f.ate = tela.DTFinal->date();
    f.pedidos = tela.RbPedido->isChecked();
    f.lancamento = tela.EdtLancto->text().trimmed();
    f.cliente = tela.filtro().cdPessoa;
    f.opcao = tela.RbComEntregas->isChecked()   ? TFiltroItensEntregues::Opcao::ComEntregas
              : tela.RbSemEntregas->isChecked() ? TFiltroItensEntregues::Opcao::SemEntregas
                                           : TFiltroItensEntregues::Opcao::Todos;
    imprimeItensEntregues(&tela, TTelaMdi::db(), f);
}

} // namespace zv::posvenda
