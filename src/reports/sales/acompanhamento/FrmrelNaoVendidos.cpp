/*
 * Adds the options of the unsold-items report to the shared filter form and prints it. A change of
 * kind or option reloads the name list through RgOpcaoClick. The print button gathers the controls
 * into a FiltroNaoVendidos, has it validated, and only then fills the report's headings, runs the
 * statement and previews it.
 */
#include "reports/sales/acompanhamento/FrmrelNaoVendidos.h"

#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MenuAjuda.h"
#include "reports/sales/acompanhamento/RelNaoVendisos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

using zv::relvendas::FiltroNaoVendidos;

TFrmNaoVendidos::TFrmNaoVendidos(QWidget* parent)
    : TFrmFiltroAbstencao("FrmNaoVendidos", QStringLiteral("Relatório de itens não vendidos"), QStringLiteral("Itens não vendidos e não comprados"),
                          {QStringLiteral("&Nenhum"), QStringLiteral("&Grupo"), QStringLiteral("&Fabricante"), QStringLiteral("Fo&rnecedor")},
                          QStringLiteral("Período:"), parent)
{
    RadioGroup1 = new TGrupoOpcoes(QStringLiteral("RadioGroup1"), QStringLiteral("Opções"),
                                   {QStringLiteral("Não vendidos"), QStringLiteral("Não vendidos ou transferidos"), QStringLiteral("Não comprados")},
                                   this, Qt::Vertical);
    opcoes->addWidget(RadioGroup1);
    // Makes a check box that starts checked and adds it below the options. All three boxes narrow
    // the report, so it opens in its most restricted form.
    const auto marca = [this](const char* nome, const QString& texto) {
        auto* c = new QCheckBox(texto, this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setChecked(true);
        opcoes->addWidget(c);
        return c;
    };
    CkbServicos = marca("CkbServicos", QStringLiteral("Não Imprimir os serviços"));
    CheckBox1 = marca("CheckBox1", QStringLiteral("Imprimir somente ativos"));
    CheckBox2 = marca("CheckBox2", QStringLiteral("Não imprimir os produtos com quantidade igual a zero"));
    criaMenuAjuda(this, 101)->setObjectName(QStringLiteral("PopupMenu2"));
    // Changing the option also empties the chosen name, as changing the kind does.
    connect(RadioGroup1, &TGrupoOpcoes::clicado, this, [this] { RgOpcaoClick(); });
    cria();
    RadioGroup1->setItemIndex(0);
}

void TFrmNaoVendidos::RgOpcaoClick()
{
    // The radio index is used directly as the enum value and as the index of the caption table, so
    // the order of the radio captions, of the enum and of the table must agree. An index of -1,
    // nothing selected, is raised to 0.
    const auto tipo = static_cast<FiltroNaoVendidos::Tipo>(qBound(0, RgOpcao->ItemIndex(), 3));
    static const char* const Rotulos[] = {"Todos os produtos", "Grupo", "Fabricante", "Fornecedor"};
    Label1->setText(QString::fromUtf8(Rotulos[tipo]));
    const ConsultaPreparada nomes = zv::relvendas::consultaNomesNaoVendidos(tipo);
    // The first kind has no names to offer, and its statement is empty, so a null pointer is
    // passed and the name box is disabled. Otherwise the local statement only has to last for this
    // call, since preparaNome does not keep the pointer.
    preparaNome(tipo == FiltroNaoVendidos::Nenhum ? nullptr : &nomes);
}

// Reads the controls as they stand, without checking them; validaNaoVendidos judges the result.
FiltroNaoVendidos TFrmNaoVendidos::filtro() const
{
    FiltroNaoVendidos f;
    f.tipo = static_cast<FiltroNaoVendidos::Tipo>(qBound(0, RgOpcao->ItemIndex(), 3));
    // Without a kind the code stays unset, which consultaNaoVendidos takes as no restriction on
    // the product.
    if (f.tipo != FiltroNaoVendidos::Nenhum)
        f.codigo = codigo();
    f.opcao = static_cast<FiltroNaoVendidos::Opcao>(qBound(0, RadioGroup1->ItemIndex(), 2));
    f.semServicos = CkbServicos->isChecked();
    f.somenteAtivos = CheckBox1->isChecked();
    f.semEstoqueZero = CheckBox2->isChecked();
    f.inicio = DtInicial->date();
    f.fim = dtFinal->date();
    return f;
}

void TFrmNaoVendidos::BitBtn1Click()
{
    const FiltroNaoVendidos f = filtro();
    // A kind that needs a name but has no code stops here, before a report is built. The focus
    // goes back to the name box so the user can choose.
    if (const QString erro = zv::relvendas::validaNaoVendidos(f); !erro.isEmpty()) {
        pedeNome(erro);
        return;
    }
    // Local to this method, so the report and its data exist until Preview returns.
    TRelNaoVendidos rel(this);
    rel.QRLblTitulo->texto = zv::relvendas::tituloNaoVendidos(f.opcao);
    static const char* const Filtros[] = {"Todos os produtos", "Grupo: ", "Fabricante: ", "Fornecedor: "};
    // nomeEscolhido gives the entry the code came from, so the heading names the same group or
    // supplier the statement filters by, for example "Grupo: CELULAR".
    rel.QRLabel13->texto = QString::fromUtf8(Filtros[f.tipo]) + (f.tipo == FiltroNaoVendidos::Nenhum ? QString() : nomeEscolhido());
    rel.QRLabel14->texto = QStringLiteral("Período: ") + f.inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
                           + f.fim.toString(QStringLiteral("dd/MM/yyyy"));
    // The text and parameters have to be in the report's query before it is executed, and it is
    // executed before the preview reads the rows.
    zv::relvendas::consultaNaoVendidos(f).preparaEm(rel.ADOQryRelDados);
    rel.ADOQryRelDados.executa();
    rel.Preview();
}

#include "moc_FrmrelNaoVendidos.cpp"
