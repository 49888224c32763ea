#include "receivables/recibos/Rel_Recibo.h"

#include "frame/forms/MdRel.h"
#include "frame/util/FuncoesTexto.h"

TFrmRel_Recibo::TFrmRel_Recibo(QWidget* parent)
    : TReciboMeiaFolha(parent, true, 2, QStringLiteral("QRLblObs"))
{
    setObjectName(QStringLiteral("FrmRel_Recibo"));
    FormCreate();
}

void TFrmRel_Recibo::FormCreate()
{
    // Without a stored logo or the file the header keeps its place, without a picture.
    qrImage->imagem = TformMDRel3::CarregaLogo();
    const Loja loja = leLoja();
    QRLblEmpresa->texto = loja.nmEmpresa;
    QRLblCGC->texto = DocumentosEmpresa(QStringLiteral("CNPJ: "), loja.dsCgc, loja.dsInscricao);
    QRLblEndereco->texto = loja.dsEndereco;
    QRLblAssinante->texto = loja.nmEmpresa;
    QRLabel13->texto = loja.dsCidade + QStringLiteral(" - ") + loja.dsUf;
}

#include "moc_Rel_Recibo.cpp"
