#pragma once
#include "frame/forms/TelaMdi.h"
#include "pricing/etiquetas/paginas/ControlesEtiqueta.h"
#include "products/consulta/ConsultaProduto.h"

#include <QString>
#include <functional>

class QPushButton;
class QTabWidget;

namespace zv::precos {

// The label screen as its pages reach it: the page control, the button column, every page's
// controls (ControlesEtiqueta.h) and the saved file's path. TFrmImpEtiqueta derives from it; a
// page includes this header, never the screen's.
class TelaEtiqueta : public TTelaMdi,
                     public zv::cadprodutos::ChamadorConsultaProduto,
                     public ControlesDireto,
                     public ControlesEspecificas,
                     public ControlesSelecao,
                     public ControlesArquivo {
public:
    using TTelaMdi::TTelaMdi;

    // The save dialog (tests answer it): the chosen path, empty when cancelled.
    using EscolheArquivo = std::function<QString(QWidget* pai, const QString& proposto)>;
    static EscolheArquivo& salvaComo();

    QTabWidget* PageControl1 = nullptr;
    QPushButton *BtnImprimir = nullptr, *BtnGeraTexto = nullptr, *BtnSalvaTexto = nullptr, *BtnTlp = nullptr, *BtnClientes = nullptr,
                *BtnPrimeiro = nullptr, *BtnProximo = nullptr, *BtnAnterior = nullptr, *BtnUltimo = nullptr, *BtnAjuda = nullptr,
                *BtnSair = nullptr;
    QString PathName;
};

} // namespace zv::precos
