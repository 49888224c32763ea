/*
 * Collects the filters for the report on customers who did not buy in a period, then runs it. A
 * click on RGPessoa goes through RgOpcaoClick, which sets the label and the name list to suit the
 * filter kind in RgOpcao. On printing, BitBtn1Click takes one snapshot from filtro, validates it
 * and uses that same snapshot for both the heading and the rows.
 */
#include "reports/sales/acompanhamento/relUltCompraClientes.h"

#include "frame/forms/GrupoOpcoes.h"
#include "reports/sales/acompanhamento/relNaoCompraram.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QVBoxLayout>

using zv::relvendas::FiltroNaoCompraram;

TFrmUltCompraClientes::TFrmUltCompraClientes(QWidget* parent)
    : TFrmFiltroAbstencao("FrmUltCompraClientes", QStringLiteral("Relatório de clientes que não compraram"),
                          QStringLiteral("Clientes que não compraram no período"),
                          {QStringLiteral("&Nenhum"), QStringLiteral("&Tipo de cliente"), QStringLiteral("&Região"), QStringLiteral("&Vendedor")},
                          QStringLiteral("Período de abstenção:"), parent)
{
    Label1->setText(QStringLiteral("Tipo de cliente"));
    RGPessoa = new TGrupoOpcoes(QStringLiteral("RGPessoa"), QStringLiteral("Filtro"),
                                {QStringLiteral("&Nenhum"), QStringLiteral("&Pessoa Física "), QStringLiteral("&Pessoa Jurídica ")}, this);
    opcoes->addWidget(RGPessoa);
    CheckBox1 = new QCheckBox(QStringLiteral("Imprimir somente clientes ativos"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    opcoes->addWidget(CheckBox1);
    connect(RGPessoa, &TGrupoOpcoes::clicado, this, [this] { RgOpcaoClick(); });
    RGPessoa->setItemIndex(0);
    cria();
}

void TFrmUltCompraClientes::RgOpcaoClick()
{
    // The clamp turns an index of -1 into 0, Nenhum, and the upper bound of 3 keeps the value
    // inside the four entries of Rotulos.
    const auto tipo = static_cast<FiltroNaoCompraram::Tipo>(qBound(0, RgOpcao->ItemIndex(), 3));
    static const char* const Rotulos[] = {"", "Tipo de Cliente", "Região", "Vendedor"};
    // "&Nenhum" keeps the label as it stands.
    if (tipo != FiltroNaoCompraram::Nenhum)
        Label1->setText(QString::fromUtf8(Rotulos[tipo]));
    const ConsultaPreparada nomes = zv::relvendas::consultaNomesNaoCompraram(tipo);
    // nomes is a local, so the pointer holds only during this call; a null pointer stands for no
    // filter kind.
    preparaNome(tipo == FiltroNaoCompraram::Nenhum ? nullptr : &nomes);
}

FiltroNaoCompraram TFrmUltCompraClientes::filtro() const
{
    FiltroNaoCompraram f;
    f.tipo = static_cast<FiltroNaoCompraram::Tipo>(qBound(0, RgOpcao->ItemIndex(), 3));
    // Without a filter kind, codigo keeps its default.
    if (f.tipo != FiltroNaoCompraram::Nenhum)
        f.codigo = codigo();
    f.somenteAtivos = CheckBox1->isChecked();
    // A negative index counts as 0, the "&Nenhum" entry.
    f.pessoa = qMax(0, RGPessoa->ItemIndex());
    f.inicio = DtInicial->date();
    f.fim = dtFinal->date();
    return f;
}

void TFrmUltCompraClientes::BitBtn1Click()
{
    const FiltroNaoCompraram f = filtro();
    // An empty text means the filter passed; otherwise the message goes to pedeNome and no report
    // is created.
    if (const QString erro = zv::relvendas::validaNaoCompraram(f); !erro.isEmpty()) {
        pedeNome(erro);
        return;
    }
    TFrmrelNaoCompraram rel(this);
    // Heading and rows must be in place before Preview; rel is on the stack and ends with this
    // method.
    rel.QRLabel13->texto = zv::relvendas::linhaFiltroNaoCompraram(f, nomeEscolhido());
    rel.QRMdRel.defineDados(zv::relvendas::linhasNaoCompraram(db(), f));
    rel.Preview();
}

#include "moc_relUltCompraClientes.cpp"
