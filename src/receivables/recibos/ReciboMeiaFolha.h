#pragma once
#include "platform/report/Relatorio.h"

#include <QStringList>
#include <QWidget>

// The half-page receipt ("RECIBO", 210 × 140 mm) that TFrmRel_Recibo and TFrmRel_Recibo2 print:
// the store's header, the amount in figures and in words, a body text, the documents paid and the
// signature block with place and date. The forms build only the store header; the caller fills
// the rest (captions by their component names), gives the items and previews or prints.
class TReciboMeiaFolha : public QWidget {
    Q_OBJECT
public:
    // Items: dsLancamento, dsDocumento, vlPagamento, dtEmissao_Doc, dtVencimento_Doc and, with
    // the increase and discount columns, vlAcrescimo and vlDesconto.
    void defineItens(zv::rel::Dados itens) { QrMdRel.defineDados(std::move(itens)); }
    // The store's header: company name, document and address.
    void defineEmpresa(const QString& nome, const QString& documento, const QString& endereco);
    // The signature block: the signer's name, document and address.
    void defineAssinante(const QString& nome, const QString& documento, const QString& endereco);
    // Paper height in mm (140 the half sheet, 297 a whole A4 sheet).
    void defineAltura(double mm);

    bool Preview();
    bool Print();
    // The dot-matrix text modes: the report engine's text output of the laid-out pages, for the
    // counter printer hand-off.
    QStringList textoMatricial();
    // Prints textoMatricial() through ImprimeTextoBalcao (zv::Erro when it fails).
    void imprimeMatricial();

    zv::rel::Relatorio QrMdRel;
    zv::rel::Elemento *qrImage, *QRLblEmpresa, *QRLblCGC, *QRLblEndereco, *QRLblValor, *QRLblNr, *QrlReimpressao;
    zv::rel::Elemento *QREExtenso, *QRETexto;
    zv::rel::Elemento *QRLblAssinante, *QRLblCGCAssinante, *QRLblEndAssinante, *QrlRestante, *RlRestanteParcial,
        *QRLblObs, *QRLabel13, *QRlblData, *QrlForma, *RLLabel1;

protected:
    // `comAjustes`: the increase and discount columns, the means caption and memos that grow
    // with their text (TFrmRel_Recibo); without, fixed memos (TFrmRel_Recibo2).
    TReciboMeiaFolha(QWidget* parent, bool comAjustes, double margemDireita, const QString& nomeObs);
    // The configuration row's company name, document, address and place.
    struct Loja {
        QString nmEmpresa, dsCgc, dsInscricao, dsEndereco, dsCidade, dsUf;
    };
    static Loja leLoja();
};
