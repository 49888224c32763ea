#pragma once
#include "frame/forms/TelaMdi.h"
#include "products/consulta/ConsultaProduto.h"
#include "purchasing/cotacao/paginas/ApoioCotacao.h"
#include "purchasing/cotacao/paginas/ControlesCotacao.h"

#include <functional>
#include <optional>

class QAction;
class QDateEdit;
class QLabel;
class QTabWidget;

namespace zv::compras {

// The quotation screen as its pages reach it: the header, the button column, every page's
// controls (ControlesCotacao.h) and the hooks the tests answer. TFrmCotacao derives from it; a
// page includes this header, never the screen's.
class TelaCotacao : public TTelaMdi,
                    public zv::cadprodutos::ChamadorConsultaProduto,
                    public ControlesColeta,
                    public ControlesResultado,
                    protected ApoioCotacao {
public:
    using TTelaMdi::TTelaMdi;

    // Header.
    TGrupoOpcoes* RgTipo = nullptr;
    QLineEdit* EdtLancamento = nullptr;
    QDateEdit* DtLancto = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QLabel* Label7 = nullptr;
    // Buttons.
    QPushButton* SBF5 = nullptr;
    QPushButton* BtnCompra = nullptr;
    QPushButton* BtnAprazo = nullptr;
    QPushButton* BtnConfirmar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QPushButton* BtnExportar = nullptr;
    QPushButton* btnImportar = nullptr;
    QPushButton* BtnCartao = nullptr;
    QPushButton* BtnSair = nullptr;
    QAction* Ajuda1 = nullptr;             // "Ajuda" (F1)
    QAction* SelecionaProdutos1 = nullptr; // "Seleciona produtos..." (F11)

    // Tests answer these: the input box, the file to import, the file a sheet is written to.
    std::function<std::optional<QString>(const QString& titulo, const QString& rotulo)> m_pedeTexto;
    std::function<QString()> m_escolheArquivo;
    std::function<QString()> m_arquivoPlanilha;

    // "Im&portar" needs a supplier.
    virtual void aplicaBotoes() = 0;
};

} // namespace zv::compras
