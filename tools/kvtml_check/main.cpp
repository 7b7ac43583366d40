// Loads a KVTML file with KDE's own library (libkeduvocdocument, which
// KWordQuiz and Parley use) and prints each entry's translations with the
// grade, count, error count and date that library read. A check by hand of
// what `wortquell export` writes; not part of the build or of the tests.
//
// usage: kvtml_check FILE.kvtml

#include <KEduVocDocument>
#include <KEduVocExpression>
#include <KEduVocLesson>
#include <KEduVocTranslation>

#include <QCoreApplication>
#include <QTextStream>
#include <QUrl>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (argc != 2) {
        out << "usage: kvtml_check FILE.kvtml\n";
        return 2;
    }
    KEduVocDocument doc;
    const auto error =
        doc.open(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])), KEduVocDocument::FileIgnoreLock);
    if (error != KEduVocDocument::NoError) {
        out << "not read: " << KEduVocDocument::errorDescription(error) << '\n';
        return 1;
    }
    const QList<KEduVocExpression*> entries = doc.lesson()->entries(KEduVocContainer::Recursive);
    out << "identifiers " << doc.identifierCount() << ", entries " << entries.size() << '\n';
    for (KEduVocExpression* e : entries) {
        QStringList fields;
        for (int id = 0; id < doc.identifierCount(); ++id) {
            KEduVocTranslation* t = e->translation(id);
            QString field = QStringLiteral("%1=%2").arg(id).arg(t ? t->text() : QString());
            if (t && t->practiceCount() > 0)
                field += QStringLiteral(" [grade %1 count %2 errors %3 date %4]")
                             .arg(t->grade())
                             .arg(t->practiceCount())
                             .arg(t->badCount())
                             .arg(t->practiceDate().toString(Qt::ISODate));
            fields << field;
        }
        out << fields.join(QStringLiteral(" | ")) << '\n';
    }
    return 0;
}
