// TFrmMdContas::imprimirComAsContasBancarias: the settled-by-bank-account print of the account
// forms, kept beside its report.
#include "frame/forms/GrupoOpcoes.h"
#include "platform/ui/Mensagens.h"
#include "receivables/contas/MdContas.h"
#include "receivables/relatorios/ConsultaContasBancarias.h"
#include "receivables/relatorios/FormRelMovimentacaoConta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>

// Copies the account form's choices into a filter, reads the settled instalments with it and
// previews them in a report form that lives only for this call. `contasPagar` serves both sides:
// it goes into the query and picks the title. The rows are loaded before any caption is set, so an
// empty period ends with a message and no preview.
void TFrmMdContas::imprimirComAsContasBancarias(bool contasPagar)
{
    zv::receber::FiltroContasBancarias f;
    f.contasPagar = contasPagar;
    f.ordem = RGOrdem->ItemIndex();
    // `isVisibleTo` asks whether the group is hidden within its page, not whether it is on screen
    // now; the receivables page hides it, which gives -1.
    f.documentos = RGDocumentos->isVisibleTo(TbsRelatorio) ? RGDocumentos->ItemIndex() : -1;
    f.filtro = RgFiltro->ItemIndex();
    f.valor = CbxNome->currentText();
    f.razaoSocial = RadioGroup2->ItemIndex() == 0;
    // A list such as "3,, 7" gives 3 and 7: empty parts are dropped and blanks trimmed.
    for (const QString& c : listCentrosCustoSelecionados.split(QLatin1Char(','), Qt::SkipEmptyParts))
        f.centrosCusto << c.trimmed().toInt();
    f.inicial = DtInicial->date();
    f.final = DtFinal->date();

    TFrmRelMovimentacaoConta rel;
    rel.QuickRep1.defineDados(zv::receber::leContasBancarias(db(), zv::receber::montaConsultaContasBancarias(f)));
    if (rel.QuickRep1.dados().vazio()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Não existem dados para esse período."),
                               QStringLiteral("Aviso"));
        return;
    }
    const QString titulo = contasPagar ? QStringLiteral("Relatório de contas pagas no período de ")
                                       : QStringLiteral("Relatório de contas Recebidas no período de ");
    rel.QRLabel8->texto = titulo + f.inicial.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
                          + f.final.toString(QStringLiteral("dd/MM/yyyy"));
    rel.QuickRep1.titulo = rel.QRLabel8->texto;
    rel.imprimeObservacao(chkbxObs->isChecked());
    rel.Preview();
}
