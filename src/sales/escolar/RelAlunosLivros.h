#pragma once
#include "frame/forms/MdRel.h"
#include "sales/escolar/ConsultasLivros.h"

#include <memory>

// The students' reports: "Relação de alunos com Pré-vendas" (QRMdRel) and, as a delivery receipt
// to be signed, "Relação de livros por aluno" (QrMDRelCompleto).
class TFrmRelAlunosLivros : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelAlunosLivros(QWidget* parent = nullptr);

    static QString titulo(zv::vendas::escolar::FiltroPagas filtro);
    // The students' list; false when there is no row.
    bool preparaAlunos(const zv::vendas::escolar::FiltrosEscolares& filtros);
    // The student's books; false when there is no row.
    bool preparaLivros(const zv::vendas::escolar::FiltrosEscolares& filtros);

    zv::rel::Elemento* QrlPeriodo;
    zv::rel::Banda* QRBandDetalhe;
    zv::rel::Banda* QRBandResumo;

    // The student's books, with the company header of the newer base form.
    TformMDRel3* completo() { return m_completo.get(); }
    zv::rel::Relatorio* QrMDRelCompleto;
    zv::rel::Elemento *QrlNomeEmpresa, *QrlAtendidos, *QrlListadosCompleto;

private:
    std::unique_ptr<TformMDRel3> m_completo;
    void montaCompleto();
};
