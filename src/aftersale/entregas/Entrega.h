#pragma once
#include "aftersale/entregas/paginas/TelaEntrega.h"

namespace zv::posvenda {
class PaginaListaEntrega;
class PaginaDadosEntrega;
class PaginaImpressaoEntrega;
} // namespace zv::posvenda

// "Entrega de mercadorias.": the hand-over of sold goods, row by row, with the launch's delivered
// flag recomputed by every save.
//
// The screen is a coordinator of its pages (entregas/paginas/): it creates the list, data and print
// pages once, passes the services one page asks of another and hands the tests' calls to the page
// that owns them.
class TFrmEntrega : public zv::posvenda::TelaEntrega {
    Q_OBJECT
public:
    explicit TFrmEntrega(QWidget* parent = nullptr);

    zv::posvenda::PaginaListaEntrega* pgLista = nullptr;
    zv::posvenda::PaginaDadosEntrega* pgDados = nullptr;
    zv::posvenda::PaginaImpressaoEntrega* pgImpressao = nullptr;

    // The pages' handlers, by their names.
    void AtualizaLista();
    void CarregaItens(int linha);
    void escolheLancamento(int linha);
    void BitBtn1Click();
    void BitBtn2Click();
    void SpeedButton1Click();
    void EdtCodigoExit();
    void EdtQtdExit();
    void EntregaTodos();
    int SalvaEntrega(bool imprime);
    void BtnCancelarClick();
    void BtSalvarDataClick();
    void btExcluirClick();
    void StringGrid1DblClick(int linha);
    void ImprimeRomaneioLancamento();

    // zv::posvenda::TelaEntrega
    zv::posvenda::TFiltroEntrega filtro() const override;
    int localEscolhido() const override;
    void carregaLancamento() override;
    void limpaLancamento() override;
};
