#pragma once
#include "pricing/remarcacao/paginas/TelaRemarcacao.h"

#include <optional>

namespace zv::precos {

class PaginaRemarcacoesFeitas;
class PaginaRemarcacaoManual;

// "Informar Remarcação dos Preços": looks up the re-markings done and puts pending prices into
// force from a list of marked products (RemarcacaoManual).
//
// The screen is a coordinator of its pages (remarcacao/paginas/): it creates the two pages once,
// builds the buttons below them, switches the buttons with the page shown and hands the tests'
// calls to the page that owns them.
class TfrmInformarRemarcacao : public TelaRemarcacao {
    Q_OBJECT
public:
    explicit TfrmInformarRemarcacao(QWidget* parent = nullptr);

    PaginaRemarcacoesFeitas* pgRealizadas = nullptr;
    PaginaRemarcacaoManual* pgManual = nullptr;

    // "Remarcações realizadas"
    void PesquisaRemarcacoes();
    void MostraItensDe(int linha);
    void ImprimeRemarcacoes();
    // "Remarcação manual"
    void rgFiltroClick();
    void MontaLista();
    void Remarcar();
    void MarcaLinha(int linha); // a click on the mark column
    // The new margin of a row from its "P. Alterado", or from the price being typed in its editor.
    void RecalculaMargem(int linha, std::optional<double> precoDigitado = std::nullopt);
    void ImprimeLista();
};

} // namespace zv::precos
